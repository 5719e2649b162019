/*
 * Holds the process-wide configuration singleton and two helpers around it: reading a seed from
 * the argument list and loading the window icon. The icon is read from a package entry or from a
 * plain file under the base folder. It is decoded to RGBA bytes, copied into an SDL surface and
 * handed to the game's window.
 */
#include "engine/core/ConfigManager.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Game.h"
#include "engine/image/ImageDecoder.h"
#include "engine/io/BasePath.h"
#include "engine/io/FileReader.h"
#include "engine/io/ResourceManager.h"
#include "engine/log/Console.h"

ConfigManager& ConfigManager::GetInstance() {
    static ConfigManager instance;
    return instance;
}

void ConfigManager::PrintArgs() const {
    Console& console = Console::GetInstance(true);
    if (args.empty()) {
        console.PrintLine("There are no args\n");
        return;
    }
    for (size_t i = 0; i < args.size(); ++i)
        console.PrintLine(Format("Argument [%d]: %s", static_cast<int>(i), args[i]));
}

int64_t SeedFromArguments(const std::vector<std::string>& args, int64_t fallback) {
    // Stopping one short of the end keeps a trailing "-s" from reading past the list: {"-s", "42"}
    // gives 42, and {"-v", "-s"} gives the fallback.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "-s")
            return std::strtoll(args[i + 1].c_str(), nullptr, 10);
    }
    return fallback;
}

void ConfigManager::SetWindowIcon(const std::string& address) {
    const char* tag = "ConfigManager::SetWindowIcon";
    SDL_RWops* stream = nullptr;
    if (IsResourceAddress(address)) {
        stream = ResourceManager::GetInstance().GetFile(address);
        if (!stream) {
            PrintTaggedF(tag, "Cannot open the rw file %s", address);
            PrintTaggedF(tag, "The surface %s cannot be loaded because %s", address, SDL_GetError());
            return;
        }
    } else {
        stream = OpenRegularFile(GetBasePath(address));
        if (!stream) {
            PrintTaggedF(tag, "Cannot preload sprite [%s] because: %s", address, SDL_GetError());
            return;
        }
    }
    const tarn::DecodedImage image = tarn::DecodeImageStream(stream);
    // The stream is closed right after decoding, before any exit below, so no failure path leaves
    // it open.
    SDL_RWclose(stream);
    if (!image) {
        PrintTaggedF(tag, "The surface %s cannot be loaded because %s", address, SDL_GetError());
        return;
    }
    // Decoded bytes are r, g, b, a in memory: red in the lowest byte of each pixel.
    const int width = image.width;
    const int height = image.height;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        PrintTaggedF(tag, "The surface %s cannot be loaded because %s", address, SDL_GetError());
    } else {
        // Rows are copied one at a time because the surface pitch may exceed the packed width × 4
        // of the decoded rows; a 3-pixel row is 12 bytes.
        for (int row = 0; row < height; ++row)
            std::memcpy(static_cast<uint8_t*>(surface->pixels) + row * surface->pitch,
                        image.pixels.get() + static_cast<size_t>(row) * width * 4,
                        static_cast<size_t>(width) * 4);
        Game* game = Game::GetInstance();
        // Without a window the decoded icon is simply discarded.
        if (game && game->GetWindow())
            SDL_SetWindowIcon(game->GetWindow(), surface);
        SDL_FreeSurface(surface);
    }
}
