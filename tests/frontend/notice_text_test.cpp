// A notice reads the same wherever it shows: the box's lines, or one line on a terminal.
#include <gtest/gtest.h>

#include "frontend/notice_text.h"
#include "machine/machine_state.h"
#include "texts/text_ids.h"

namespace {

TEST(NoticeText, ABoxShowsTheFileOnItsOwnLineAndALineFoldsTheBreaks) {
    resetMachine();
    machine.settings.language = 1;
    machine.noticeDetail = "/tapes/t.k7";
    EXPECT_EQ(noticeText(NOTICE_TAPE_NOT_SAVED), "Could not save the tape:\n/tapes/t.k7");
    EXPECT_EQ(noticeLine(NOTICE_TAPE_NOT_SAVED, "/tapes/t.k7"),
              "Could not save the tape: (/tapes/t.k7)");
    // Two lines become two sentences.
    EXPECT_EQ(noticeLine(NOTICE_INVALID_OPCODE, ""),
              "Illegal 6809 operation code. Processor paused");
    machine.noticeDetail.clear();
}

} // namespace
