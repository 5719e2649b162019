#pragma once
// The yardstick for drawing benchmarks: a frame's drawing recorded as the
// draw batch hands it to GL, then drawn again by a minimal hand-written
// loop (every vertex in one buffer, one draw call per texture run, nothing
// else), which is as little as the driver can be asked to do for the same
// quads. And the clocks the drawing benchmarks read.
#include <GL/glew.h>

#include <vector>

#include "engine/render/DrawBatch.h"

namespace tarn::bench {

// One flush of the batch: where it drew (framebuffer, viewport), through
// which program, and its runs, their vertices counted from the recording's
// start.
struct RecordedFlush {
    GLint framebuffer = 0;
    GLint viewport[4] = {};
    GLuint program = 0;
    std::vector<BatchRun> runs;
};

struct RecordedFrame {
    std::vector<BatchVertex> vertices;
    std::vector<RecordedFlush> flushes;
    size_t Quads() const;
};

// Records every flush into the frame until StopRecording.
void StartRecording(RecordedFrame& frame);
void StopRecording();

// Draws the frame the plain way: the first target cleared, every vertex
// uploaded in one buffer, and per run a texture bind and one draw call
// (a change of target clears the new one and sets its viewport; a change of
// program makes it current). Blending stays on throughout. Leaves GL as the
// engine expects it.
void DrawPlainly(const RecordedFrame& frame);

// CPU seconds of the calling thread, and of the whole process: every
// thread, the software rasteriser's workers (which stand in for a graphics
// card) included.
double ThreadSeconds();
double ProcessSeconds();

}  // namespace tarn::bench
