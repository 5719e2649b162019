#pragma once
// The title screen's music. The sound test pauses it while it plays and
// lets it go on when the volume screen closes.
class Sound;

// Null while no title screen has made it; whoever makes it keeps it.
Sound*& TitleMusic();
