/*
 * Captures the draw batch's flushes into a RecordedFrame and replays them with bare GL calls.
 * StartRecording installs Record as the batch's flush observer, and StopRecording removes it.
 * While it is installed, each flush appends its vertices to one array for the whole frame and
 * stores its runs rebased onto that array. DrawPlainly uploads that array once and issues one draw
 * per run. Quads counts what was recorded, and the two clocks read clock_gettime.
 */
#include "bench/support/PlainGl.h"

#include <cstdint>
#include <ctime>

namespace tarn::bench {

namespace {
// The frame being filled; null outside a recording, and Record then does nothing.
RecordedFrame* recording = nullptr;

void Record(const std::vector<BatchVertex>& vertices, const std::vector<BatchRun>& runs) {
    if (!recording)
        return;
    RecordedFlush flush;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &flush.framebuffer);
    glGetIntegerv(GL_VIEWPORT, flush.viewport);
    flush.program = DrawBatch::Get().CurrentProgram();
    // Rebasing example: with 40 vertices already recorded, a run starting at 0 in this flush is
    // stored with first 40. The base must be read before this flush's vertices are appended.
    const GLint base = static_cast<GLint>(recording->vertices.size());
    for (BatchRun run : runs) {
        run.first += base;
        flush.runs.push_back(run);
    }
    recording->vertices.insert(recording->vertices.end(), vertices.begin(), vertices.end());
    recording->flushes.push_back(std::move(flush));
}

// With an array buffer bound, the gl*Pointer calls take a byte offset into that buffer in pointer
// form.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes));
}

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
}  // namespace

size_t RecordedFrame::Quads() const {
    size_t quads = 0;
    for (const RecordedFlush& flush : flushes)
        for (const BatchRun& run : flush.runs)
            if (run.mode == GL_QUADS)
                quads += static_cast<size_t>(run.count) / 4;
    return quads;
}

void StartRecording(RecordedFrame& frame) {
    // Flushing before the observer is set keeps vertices batched before the recording out of it.
    // StopRecording flushes before removing the observer, so the frame's last vertices are
    // captured.
    DrawBatch::Get().Flush();
    frame = RecordedFrame();
    recording = &frame;
    DrawBatch::Get().SetFlushObserver(Record);
}

void StopRecording() {
    DrawBatch::Get().Flush();
    DrawBatch::Get().SetFlushObserver(nullptr);
    recording = nullptr;
}

void DrawPlainly(const RecordedFrame& frame) {
    // Made on the first call and kept; glBufferData replaces its contents on each call.
    static GLuint buffer = 0;
    if (frame.flushes.empty())
        return;
    if (buffer == 0)
        glGenBuffers(1, &buffer);
    glLoadIdentity();
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(BatchVertex)),
                 frame.vertices.data(), GL_STREAM_DRAW);
    const GLsizei stride = sizeof(BatchVertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, Offset(offsetof(BatchVertex, x)));
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, stride, Offset(offsetof(BatchVertex, r)));
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, stride, Offset(offsetof(BatchVertex, s)));
    // -1 is never a bound framebuffer, so the first flush always binds, sets its viewport and
    // clears. A first flush through program 0 skips glUseProgram.
    GLint framebuffer = -1;
    GLuint program = 0;
    for (const RecordedFlush& flush : frame.flushes) {
        if (flush.framebuffer != framebuffer) {
            framebuffer = flush.framebuffer;
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
            glViewport(flush.viewport[0], flush.viewport[1], flush.viewport[2], flush.viewport[3]);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        if (flush.program != program) {
            program = flush.program;
            glUseProgram(program);
        }
        for (const BatchRun& run : flush.runs) {
            if (run.texture != 0) {
                glEnable(GL_TEXTURE_2D);
                glBindTexture(GL_TEXTURE_2D, run.texture);
            } else {
                glDisable(GL_TEXTURE_2D);
            }
            glDrawArrays(run.mode, run.first, run.count);
        }
    }
    // Undoes the program, texture and client-array state set above.
    glUseProgram(0);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

double ThreadSeconds() {
    return Seconds(CLOCK_THREAD_CPUTIME_ID);
}

double ProcessSeconds() {
    return Seconds(CLOCK_PROCESS_CPUTIME_ID);
}

}  // namespace tarn::bench
