// The audio pump: on every 1 ms host tick, when the wave output has given a buffer back, it
// runs the machine for the cycles of that buffer's 512 samples and queues the buffer again.
// The device plays 22,050 samples a second, so its rate paces the emulation, which runs at
// most six buffers (about 139 ms) ahead of it. The machine has no sound source: every sample
// is silence, and the stream serves only for pacing.
#pragma once

#include "machine/wave_output.h"

// Sets up the six buffers and opens `device` (not owned; it must stay alive until
// closeWaveOutput). Returns false when the device does not open; machine.waveOut is then
// null and the pump does nothing until a device opens.
bool openWaveOutput(WaveOutput* device);
// Closes the open device, if any, and forgets it. Called at shut-down so the device's thread
// is gone before the machine record is.
void closeWaveOutput();
// The device's callback: a finished buffer is free again. Its user data is the count of free
// buffers (machine.freeBuffers). Runs on the device's thread.
void onBufferDone(WaveMessage message, void* user);
// The processor cycles of one sample at the set frequency (clamped to 100-9999 kHz).
int cyclesPerSample();
// One host tick (the window's 1 ms timer).
void audioPump();
// Queues one buffer of silence when the device has one free, without running the machine:
// while the machine runs unpaced (warp) the device's queue stays full, so pacing takes over
// again at the set speed, one buffer each time one comes back, with no catching up.
void queueSilence();
