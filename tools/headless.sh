#!/usr/bin/env bash
# Runs a command with a private X server (Mesa's software OpenGL) and
# OpenAL Soft's null output, for tests and runs on machines without a display.
set -eu
export LIBGL_ALWAYS_SOFTWARE=1
export ALSOFT_DRIVERS=null
# -noreset: the server otherwise starts over whenever its last client goes,
# and a test connecting at that moment can lose its connection (SIGPIPE).
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" "$@"
