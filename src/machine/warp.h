// Warp: the machine as fast as the host can run it, instead of at the pace of the sound
// device. The host calls warpTick on each of its timer ticks while warp is on, with a clock
// of its own that ends the tick, so its window keeps handling events between ticks. The
// sound device is kept fed with silence meanwhile (warp is muted), which is also what lets
// the set speed come back without a burst when warp ends.
#pragma once

#include <functional>

// Cycles run between two looks at the host's clock: a fraction of a millisecond of host time.
constexpr int WARP_SLICE_CYCLES = 20000;

// One host tick of warp: a buffer of silence for the device when it has one free, then slices
// of the machine while `timeLeft` says so and the machine is not paused. A paused machine is
// left to the audio pump, which shows its screen now and then. Returns the cycles run.
long long warpTick(const std::function<bool()>& timeLeft);

// The speed of `cycles` run in `seconds` as a multiple of real time at the set frequency
// (whole cycles per sample times the sample rate, as the pump paces it).
double warpSpeed(long long cycles, double seconds);
