#include "game/flow/menus/TitleMusic.h"

Sound*& TitleMusic() {
    static Sound* music = nullptr;
    return music;
}
