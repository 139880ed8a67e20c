#include "runtime/input/Clipboard.h"

#include <SDL2/SDL.h>

#include <string>

namespace Runtime::Clipboard
{
Result<void> SetText(std::string_view text)
{
    // The clipboard belongs to the video subsystem: a headless run never starts it.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return Result<void>::Fail("no clipboard without a window");
    const std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0)
        return Result<void>::Fail(std::string("the clipboard refused the text: ") + SDL_GetError());
    return Result<void>::Ok();
}
} // namespace Runtime::Clipboard
