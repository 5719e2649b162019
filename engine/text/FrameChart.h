#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/text/Text.h"

// A debugging aid of the level: named, coloured timing entries, each with
// its latest value and the texts to show it, and the largest value of all.
// The texts are kept ready for display; nothing draws them yet.
class FrameChart {
public:
    struct Entry {
        // Packed r | g << 8 | b << 16 | a << 24.
        uint32_t color = 0xFF000000;
        float value = 0.0f;
        std::string name = "<noname>";
        int id = 0;
        // The name in the entry's colour.
        Text nameText;
        // The value, grey, turned upright.
        Text valueText;
        // Named and given a value.
        bool set = false;

        // Gives the entry its name and its texts.
        void Name(const std::string& value);
        void SetValue(float value);
    };

    // Answers the new entry's id.
    int AddEntry(const std::string& name, uint32_t color, float value);
    // False when no entry with the id was added.
    bool SetValue(int id, float value);
    void RefreshMaximum();

    // The largest value, as text; without a font it only keeps the text.
    Text maximumText;
    int nextId = 0;
    // The spacing unit of the rows.
    int fontSize = 0;
    std::map<int, Entry> entries;
    // Adding entries only ever grows the height.
    float height = 0.0f;
    float width = 0.0f;
    float maximum = 0.0f;
    // Each new value is averaged with the previous one.
    bool smoothing = false;
};
