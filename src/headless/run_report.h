// The outcome of a test run as files for CI systems: a JSON report (the stop, the cycles,
// the registers, each test case with each expectation and its result) and a JUnit XML report
// (one test case per script, a failure per failed expectation or timeout, an error per script
// error).
#pragma once

#include <string>

#include "headless/test_run.h"

struct ReportFacts {
    int exitCode = 0;
    size_t typedUnread = 0;
};

std::string jsonReport(const TestRun& run, const ReportFacts& facts);
std::string junitReport(const TestRun& run, const ReportFacts& facts);

// Text made safe for both formats: bytes that are not UTF-8 become U+FFFD, and control
// characters other than tab and line breaks become U+FFFD too (XML 1.0 cannot hold them).
std::string reportText(const std::string& text);
