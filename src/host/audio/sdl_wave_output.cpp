/*
 * Plays queued 8-bit samples through an SDL device that pulls them from its own thread. The
 * writing side appends copies to a ring of slots, and `play` drains them from the oldest on,
 * reporting each finished buffer through the stored callback. Both sides change the ring, so the
 * writer takes SDL's device lock. A successful open reports WAVE_OPENED, and closing that device
 * reports WAVE_CLOSED.
 */
#include "host/audio/sdl_wave_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

SdlWaveOutput::~SdlWaveOutput() {
    close();
}

bool SdlWaveOutput::open(WaveCallback onMessage, void* userData) {
    close();
    error.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    audioStarted = true;
    callback = onMessage;
    user = userData;
    first = queued = 0;
    for (Slot& slot : slots)
        slot.samples.reserve(WAVE_BUFFER_SAMPLES);

    SDL_AudioSpec wanted{};
    wanted.freq = WAVE_SAMPLE_RATE;
    wanted.format = AUDIO_U8;
    wanted.channels = 1;
    wanted.samples = WAVE_BUFFER_SAMPLES;
    wanted.callback = play;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants, so `play` always
    // deals in our own format and period.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        error = SDL_GetError();
        // The device is still 0 here, so this sends no WAVE_CLOSED; it only drops the callback and
        // shuts the subsystem down. The error text, already copied, survives it.
        close();
        return false;
    }
    silence = obtained.silence;
    callback(WAVE_OPENED, user);
    // SDL opens devices paused, so `play` cannot ask for samples before WAVE_OPENED has been
    // delivered.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlWaveOutput::prepare(WaveHeader& header) {
    header.flags |= WAVE_PREPARED;
}

void SdlWaveOutput::unprepare(WaveHeader& header) {
    header.flags &= ~WAVE_PREPARED;
}

void SdlWaveOutput::write(WaveHeader& header) {
    if (device == 0 || header.data == nullptr || header.length <= 0) return;
    SDL_LockAudioDevice(device);
    if (queued < SLOTS) {
        Slot& slot = slots[(first + queued) % SLOTS];
        slot.samples.assign(header.data, header.data + header.length);
        slot.played = 0;
        ++queued;
    }
    SDL_UnlockAudioDevice(device);
}

void SDLCALL SdlWaveOutput::play(void* self, Uint8* stream, int length) {
    auto& out = *static_cast<SdlWaveOutput*>(self);
    size_t at = 0;
    const size_t wanted = size_t(std::max(length, 0));
    while (at < wanted && out.queued > 0) {
        Slot& slot = out.slots[out.first];
        // A buffer may span several requests, or a request several buffers: with 300 and then 512
        // samples queued, a request for 512 takes 300 and 212, leaving `played` at 212.
        const size_t take = std::min(wanted - at, slot.samples.size() - slot.played);
        std::memcpy(stream + at, slot.samples.data() + slot.played, take);
        at += take;
        slot.played += take;
        if (slot.played == slot.samples.size()) {
            out.first = (out.first + 1) % SLOTS;
            --out.queued;
            // Reported only after the slot has left the ring, so the callback finds it free.
            out.callback(WAVE_DONE, out.user);
        }
    }
    std::memset(stream + at, out.silence, wanted - at);
}

void SdlWaveOutput::close() {
    if (device != 0) {
        // Waits for the callback thread to leave `play`; nothing is called back after this.
        SDL_CloseAudioDevice(device);
        device = 0;
        queued = 0;
        if (callback) callback(WAVE_CLOSED, user);
    }
    callback = nullptr;
    user = nullptr;
    if (audioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted = false;
    }
}

std::string SdlWaveOutput::driverName() const {
    if (device == 0) return {};
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}
