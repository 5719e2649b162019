#pragma once
// The title screen's music. The sound test pauses it while it plays and
// lets it go on when the volume screen closes; a level pauses it while the
// level plays its own music.
class Sound;

// Null while no title screen has made it; whoever makes it keeps it.
Sound*& TitleMusic();

// One pause of the title's music that scripts may undo or overtake while it
// lasts (they reach the tune through g_level.GetTitleBGM). Letting go
// resumes the tune only while this pause is what still holds it: the same
// tune, still paused where it was paused. One that scripts stopped, played
// again, moved or paused anew themselves is left as they left it.
class TitleMusicPause {
public:
    // Pauses the title's music when it plays and no pause is held yet.
    void Take();
    void LetGo();

private:
    Sound* paused = nullptr;
    float pausedAt = 0.0f;
};
