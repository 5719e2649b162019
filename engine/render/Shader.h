#pragma once
#include <GL/glew.h>

#include <string>

// One GL program built from a vertex and a fragment source file. A record
// with a program id other than 0 is loaded; the shader objects are deleted
// once they are attached, so their ids are 0 again after a load.
struct Shader {
    GLuint program = 0;
    GLuint fragment = 0;
    GLuint vertex = 0;

    // Paths are package addresses ("alias:name") or files under the base
    // folder. False when the files are missing, the record is already
    // loaded, or the sources do not compile or link; a failed build leaves
    // the record empty so that a later load can succeed.
    bool Load(const std::string& vertexPath, const std::string& fragmentPath);
    // The program must be current. False when it has no uniform of that name.
    bool SetUniform4f(const std::string& name, float x, float y, float z, float w) const;
    // Every drawing that made a program current ends with this: the program
    // in use goes into the last-program slot and program 0 becomes current.
    static void Unbind();

private:
    // Deletes whatever this record has built so far and empties it.
    void Discard();
};
