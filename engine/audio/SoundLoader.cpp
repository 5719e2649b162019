/*
 * Decodes Ogg Vorbis and WAV data into OpenAL buffers and reports OpenAL errors to the console.
 * PreloadSoundFile and PreloadSoundStream choose the decoder from the first three bytes: "Ogg"
 * goes to LoadOggBuffer, anything else to LoadWavBuffer. Both decoders read every sample into
 * memory, then Upload generates one buffer, fills it and returns a newly allocated SoundBuffer
 * record. The decoders never close the stream they read; the preload functions close only streams
 * they opened themselves. Nothing is loaded when the configuration reports no sound.
 */
#include "engine/audio/SoundLoader.h"

#include <vorbis/vorbisfile.h>

#include <cstring>
#include <vector>

#include "engine/core/ConfigManager.h"
#include "engine/io/BasePath.h"
#include "engine/io/FileReader.h"
#include "engine/io/ResourceManager.h"
#include "engine/log/Console.h"

// alGetError returns the recorded error and resets it, so each call reports at most one error. A
// check placed before an operation flushes errors left by earlier calls, so the next check is
// blamed on the right step.
void CheckALError(const std::string& tag) {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR)
        return;
    // Codes outside the five listed keep this generic prefix.
    const char* prefix = "[AL ERROR] Don't know [";
    switch (error) {
    case AL_INVALID_NAME: prefix = "[AL ERROR] Invalid name ["; break;
    case AL_INVALID_ENUM: prefix = "[AL ERROR] Invalid enum ["; break;
    case AL_INVALID_VALUE: prefix = "[AL ERROR] Invalid value ["; break;
    case AL_INVALID_OPERATION: prefix = "[AL ERROR] Invalid operation ["; break;
    case AL_OUT_OF_MEMORY: prefix = "[AL ERROR] Out of memory ["; break;
    default: break;
    }
    ConsoleWriteText(prefix);
    ConsoleWriteText(tag.c_str());
    ConsoleWriteText("]\n");
}

namespace {
bool SoundAvailable() {
    return ConfigManager::GetInstance().IsSoundAvailable();
}

bool IsOggMagic(const char magic[3]) {
    return magic[0] == 'O' && magic[1] == 'g' && magic[2] == 'g';
}

void LogLine(const char* first, const std::string& middle, const char* last) {
    ConsoleWriteText(first);
    ConsoleWriteText(middle.c_str());
    ConsoleWriteText(last);
}

// Adapts SDL stream reads to vorbisfile's fread-style callback: the count of whole items read, 0
// at end or on error.
size_t OggRead(void* destination, size_t size, size_t count, void* source) {
    return SDL_RWread(static_cast<SDL_RWops*>(source), destination, size, count);
}

// vorbisfile wants 0 on success and -1 on failure.
int OggSeek(void* source, ogg_int64_t offset, int whence) {
    // Maps stdio whence values to SDL's; any other value falls back to an absolute seek.
    int sdlWhence = RW_SEEK_SET;
    if (whence == SEEK_CUR)
        sdlWhence = RW_SEEK_CUR;
    else if (whence == SEEK_END)
        sdlWhence = RW_SEEK_END;
    return SDL_RWseek(static_cast<SDL_RWops*>(source), offset, sdlWhence) < 0 ? -1 : 0;
}

// Reporting success without closing keeps ov_clear from closing the stream, which stays with the
// caller.
int OggClose(void*) {
    return 0;  // the caller owns the stream
}

// SDL's -1 on failure passes through as vorbisfile's error value.
long OggTell(void* source) {
    return static_cast<long>(SDL_RWseek(static_cast<SDL_RWops*>(source), 0, RW_SEEK_CUR));
}

// Only 8- and 16-bit mono or stereo have a format; anything else answers 0, which LoadWavBuffer
// refuses.
int FormatOf(int channels, int bits) {
    if (channels == 1 && bits == 8)
        return AL_FORMAT_MONO8;
    if (channels == 1 && bits == 16)
        return AL_FORMAT_MONO16;
    if (channels == 2 && bits == 8)
        return AL_FORMAT_STEREO8;
    if (channels == 2 && bits == 16)
        return AL_FORMAT_STEREO16;
    return 0;
}

// OpenAL errors are checked here only when a tag is given. The new heap record is returned even
// when OpenAL reported an error.
SoundBuffer* Upload(int format, const void* bytes, size_t size, int frequency, const char* genTag,
                    const char* dataTag) {
    auto* record = new SoundBuffer();
    record->format = format;
    record->frequency = frequency;
    alGenBuffers(1, &record->buffer);
    if (genTag)
        CheckALError(genTag);
    alBufferData(record->buffer, format, bytes, static_cast<ALsizei>(size), frequency);
    if (dataTag)
        CheckALError(dataTag);
    return record;
}
}  // namespace

namespace {
// Half of what OpenAL's size can count: 1 GiB of samples, some hours of music.
constexpr size_t kMaxDecodedBytes = size_t{1} << 30;
}  // namespace

SoundBuffer* LoadOggBuffer(SDL_RWops* stream) {
    if (!stream) {
        ConsoleWriteText("Cannot open rw for reading...\n");
        return nullptr;
    }
    OggVorbis_File file;
    const ov_callbacks callbacks = {OggRead, OggSeek, OggClose, OggTell};
    // No initial bytes are passed in; a nonzero result means the stream is not readable as Vorbis.
    if (ov_open_callbacks(stream, &file, nullptr, 0, callbacks) != 0) {
        ConsoleWriteText("Error opening rw for decoding...\n");
        return nullptr;
    }
    // -1 asks for the info of the current logical bitstream.
    const vorbis_info* info = ov_info(&file, -1);
    // More channels than two would be handed to OpenAL as scrambled stereo:
    // no record at all, as for such a WAV file.
    if (!info || info->channels < 1 || info->channels > 2) {
        ov_clear(&file);
        ConsoleWriteText("Error: Unsupported channel count or sample size\n");
        return nullptr;
    }
    // The decoding below asks for 16-bit samples, so only the 16-bit formats apply.
    const int format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    const int frequency = static_cast<int>(info->rate);

    static char chunk[32768];
    std::vector<char> bytes;
    int section = 0;
    while (true) {
        // Arguments 0, 2, 1 ask for little-endian, 2-byte, signed samples, matching the 16-bit
        // OpenAL formats. The result is the byte count decoded, 0 at the end, negative on error.
        const long got = ov_read(&file, chunk, sizeof chunk, 0, 2, 1, &section);
        if (got == 0)
            break;
        if (got < 0) {
            ov_clear(&file);
            ConsoleWriteText("Error decoding rw...\n");
            return nullptr;
        }
        // OpenAL takes the size as a signed 32-bit count: a stream that
        // decodes to more (a small file can expand a lot) is refused rather
        // than handed over with a wrapped size.
        if (bytes.size() + static_cast<size_t>(got) > kMaxDecodedBytes) {
            // For example, with exactly 1 GiB already collected, any further bytes end the load
            // here.
            ov_clear(&file);
            ConsoleWriteText("Error decoding rw...\n");
            return nullptr;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ov_clear(&file);
    // Upload runs without tags; the single check after it covers generation and upload.
    SoundBuffer* record = Upload(format, bytes.data(), bytes.size(), frequency, nullptr, nullptr);
    CheckALError("gen ogg rw");
    return record;
}

SoundBuffer* LoadWavBuffer(SDL_RWops* stream) {
    auto fail = [](const char* message) -> SoundBuffer* {
        ConsoleWriteText("Error: ");
        ConsoleWriteText(message);
        ConsoleWriteText("\n");
        return nullptr;
    };
    if (!stream)
        return fail("Invalid RIFF or WAVE Header");
    char tag[4];
    auto readTag = [&](const char* expected) {
        return SDL_RWread(stream, tag, 1, 4) == 4 && std::memcmp(tag, expected, 4) == 0;
    };
    if (!readTag("RIFF"))
        return fail("Invalid RIFF or WAVE Header");
    // The RIFF chunk size is skipped unread.
    SDL_ReadLE32(stream);
    if (!readTag("WAVE"))
        return fail("Invalid RIFF or WAVE Header");
    if (!readTag("fmt "))
        return fail("Invalid Wave Format");
    const Uint32 fmtSize = SDL_ReadLE32(stream);
    SDL_ReadLE16(stream);  // audio format: PCM is assumed
    const int channels = SDL_ReadLE16(stream);
    const int frequency = static_cast<int>(SDL_ReadLE32(stream));
    SDL_ReadLE32(stream);  // byte rate
    SDL_ReadLE16(stream);  // block align
    const int bits = SDL_ReadLE16(stream);
    // Only one extra 16-bit field of a longer fmt chunk is skipped; a file with any other bytes or
    // chunks before "data" fails the next tag check.
    if (fmtSize > 16)
        SDL_ReadLE16(stream);
    if (!readTag("data"))
        return fail("Invalid data header");
    const Uint32 dataSize = SDL_ReadLE32(stream);

    // The size comes from the file: never trust it beyond what the stream holds.
    const Sint64 here = SDL_RWtell(stream);
    const Sint64 total = SDL_RWsize(stream);
    // Example: header read up to byte 44 of a 1044-byte stream leaves 1000 bytes, so a claimed
    // dataSize of 2000 fails here before anything is allocated.
    if (here < 0 || total < 0 || static_cast<Sint64>(dataSize) > total - here)
        return fail("error loading WAVE data into struct!");
    std::vector<uint8_t> pcm(dataSize);
    if (dataSize > 0 && SDL_RWread(stream, pcm.data(), 1, dataSize) != dataSize)
        return fail("error loading WAVE data into struct!");
    const int format = FormatOf(channels, bits);
    // A buffer OpenAL cannot take would only play silence: no record at all.
    if (format == 0)
        return fail("Unsupported channel count or sample size");
    SoundBuffer* record = Upload(format, pcm.data(), pcm.size(), frequency, "gen b", "bd");
    CheckALError("gen wav f");
    return record;
}

SoundBuffer* PreloadSoundStream(SDL_RWops* stream, const std::string& name) {
    // Without sound there may be no context to ask for errors.
    if (!SoundAvailable())
        return nullptr;
    CheckALError("Preload rwop");
    // The stream is never closed here; PreloadSoundFile closes the streams it passes in.
    if (!stream) {
        LogLine("failed to open file ", name, ". no file found\n");
        return nullptr;
    }
    // Zero-filled, so a stream shorter than three bytes is not taken for Ogg and goes to WAV
    // parsing, which fails on the header. The rewind lets either decoder read from the first byte.
    char magic[3] = {0, 0, 0};
    SDL_RWread(stream, magic, 1, 3);
    SDL_RWseek(stream, 0, RW_SEEK_SET);
    return IsOggMagic(magic) ? LoadOggBuffer(stream) : LoadWavBuffer(stream);
}

SoundBuffer* PreloadSoundFile(const std::string& path) {
    if (!SoundAvailable())
        return nullptr;
    CheckALError("Preload str" + path);
    if (IsResourceAddress(path)) {
        // Package addresses are read through ResourceManager; the stream is closed after decoding
        // whatever the result.
        SDL_RWops* stream = ResourceManager::GetInstance().GetFile(path);
        if (!stream) {
            LogLine("Cannot load ", path, ". file not found\n");
            return nullptr;
        }
        SoundBuffer* record = PreloadSoundStream(stream, path);
        SDL_RWclose(stream);
        return record;
    }
    // Plain files are sniffed through FileReader, closed, then reopened as an SDL stream with
    // OpenRegularFile on GetBasePath(path) for decoding.
    FileReader reader;
    if (!reader.Open(path, false, true)) {
        LogLine("failed to open file ", path, ". file not found\n");
        return nullptr;
    }
    char magic[3] = {static_cast<char>(reader.ReadByte()), static_cast<char>(reader.ReadByte()),
                     static_cast<char>(reader.ReadByte())};
    reader.Close();
    SDL_RWops* stream = OpenRegularFile(GetBasePath(path));
    if (!stream) {
        ConsoleWriteText("Error: ");
        ConsoleWriteText(SDL_GetError());
        ConsoleWriteText("\n");
        return nullptr;
    }
    SoundBuffer* record = IsOggMagic(magic) ? LoadOggBuffer(stream) : LoadWavBuffer(stream);
    SDL_RWclose(stream);
    return record;
}
