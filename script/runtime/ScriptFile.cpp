/*
 * Loads a script file as a Lua chunk, looking up a relative name under the base path. It opens the
 * file and skips a leading "#" line, then feeds lua_load through ReadChunk with a ChunkSource
 * buffer. It closes the file and turns a read error into a file error.
 */
#include "script/runtime/ScriptFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/io/BasePath.h"

namespace tarn::script {
namespace {

// Shared between LoadScriptFile and ReadChunk for the length of one lua_load.
struct ChunkSource {
    std::FILE* file = nullptr;
    // The first line was a "#!" line: it is read as an empty line, so that
    // the lines after it keep their numbers.
    bool blankLine = false;
    char buffer[LUAL_BUFFERSIZE];
};

// Yields one "\n" in place of a skipped "#" line, then whole buffers of the file, and nullptr to
// end the chunk.
const char* ReadChunk(lua_State*, void* data, size_t* size) {
    auto* source = static_cast<ChunkSource*>(data);
    if (source->blankLine) {
        source->blankLine = false;
        *size = 1;
        return "\n";
    }
    if (std::feof(source->file))
        return nullptr;
    *size = std::fread(source->buffer, 1, sizeof(source->buffer), source->file);
    // A read of 0 bytes at end of file or on an error ends the chunk. The error itself is checked
    // after lua_load returns.
    return *size > 0 ? source->buffer : nullptr;
}

// Pushes the message and answers LUA_ERRFILE, as luaL_loadfile does; the name in the message is
// the one the caller gave, not the resolved path.
int FileError(lua_State* L, const char* what, const std::string& name, int error) {
    lua_pushfstring(L, "cannot %s %s: %s", what, name.c_str(), std::strerror(error));
    return LUA_ERRFILE;
}

}  // namespace

int LoadScriptFile(lua_State* L, const std::string& name) {
    // Only a leading '/' counts as absolute; an empty name goes to GetBasePath.
    const std::string path = !name.empty() && name.front() == '/' ? name : GetBasePath(name);
    ChunkSource source;
    source.file = std::fopen(path.c_str(), "rb");
    if (!source.file)
        return FileError(L, "open", name, errno);
    // The first character is peeked. On '#' the line is consumed through its newline and the next
    // character is peeked instead; the peeked character is pushed back unless it is EOF.
    int c = std::getc(source.file);
    if (c == '#') {
        source.blankLine = true;
        while ((c = std::getc(source.file)) != EOF && c != '\n') {
        }
        if (c == '\n')
            c = std::getc(source.file);
    }
    if (c != EOF)
        std::ungetc(c, source.file);
    // The top is recorded so that, on a read error, whatever lua_load left (a chunk or a message)
    // is dropped before the file error is pushed.
    const int top = lua_gettop(L);
    const std::string chunkName = "@" + name;
    const int status = lua_load(L, ReadChunk, &source, chunkName.c_str());
    // errno is read before fclose can change it.
    const int readError = std::ferror(source.file) ? errno : 0;
    std::fclose(source.file);
    if (readError) {
        lua_settop(L, top);
        return FileError(L, "read", name, readError);
    }
    return status;
}

}  // namespace tarn::script
