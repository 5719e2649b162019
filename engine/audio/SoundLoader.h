#pragma once
// Decoding sound files whole into OpenAL buffers: PCM WAV by a reader of our
// own, Ogg Vorbis through vorbisfile. The kind is sniffed from the first
// three bytes, not the name.
#include <AL/al.h>
#include <SDL.h>

#include <string>

struct SoundBuffer {
    ALuint buffer = 0;  // 0: no buffer
    int format = 0;     // AL_FORMAT_MONO8 ... AL_FORMAT_STEREO16
    int frequency = 0;  // samples per second
};

// Loads a plain file (under the base folder) or a package entry. None
// (null) when sound is off or the file cannot be read or decoded; the
// caller owns the record.
SoundBuffer* PreloadSoundFile(const std::string& path);
// The same from an open stream the caller keeps and closes.
SoundBuffer* PreloadSoundStream(SDL_RWops* stream, const std::string& name);
SoundBuffer* LoadOggBuffer(SDL_RWops* stream);
SoundBuffer* LoadWavBuffer(SDL_RWops* stream);

// Logs a pending OpenAL error under the tag; never changes the caller's course.
void CheckALError(const std::string& tag);
