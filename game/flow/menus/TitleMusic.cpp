#include "game/flow/menus/TitleMusic.h"

#include "engine/audio/Sound.h"

Sound*& TitleMusic() {
    static Sound* music = nullptr;
    return music;
}

void TitleMusicPause::Take() {
    Sound* title = TitleMusic();
    if (paused || !title || !title->IsPlaying())
        return;
    title->Pause();
    paused = title;
    pausedAt = title->GetPosition();
}

void TitleMusicPause::LetGo() {
    Sound* title = TitleMusic();
    // A paused source keeps its place to the sample; a source stopped,
    // played or paused again since would have left it (or lost its buffer).
    if (paused && title == paused && title->IsPaused() && title->GetPosition() == pausedAt)
        title->Resume();
    paused = nullptr;
}
