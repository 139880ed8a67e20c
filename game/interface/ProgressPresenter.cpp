/*
 * Links a progress source to a view and keeps the link current. The source may be set before or
 * after initialization: earlier it is only stored, later Follow switches to it at once.
 */
#include "game/interface/ProgressPresenter.h"

using Hollowpine::Core::Common::IProgressable;
using Hollowpine::Core::Common::ProgressChangedEventArgs;

void ProgressPresenter::SetProgressable(Runtime::Component* source)
{
    _iProgressableScript = source;
    if (WasInitialized())
        Follow();
}

void ProgressPresenter::Initialize()
{
    Follow();
}

void ProgressPresenter::Follow()
{
    // Released before the new source is looked up, so a null or unsuitable one also ends the old
    // link.
    _changed.Reset();
    Runtime::Component* script = _iProgressableScript.Get();
    _progressable = script ? dynamic_cast<IProgressable*>(script) : nullptr;
    if (!_progressable)
        return;
    _changed = _progressable->OnProgressChanged.SubscribeScoped(
        [this](IProgressable&, const ProgressChangedEventArgs& e)
        {
            if (IProgressView* view = GetView())
            {
                view->SetProgress(e.Progress);
                view->SetText(e.Title);
            }
        });
    // What the source holds now, so a bar made after the first change does not start empty.
    if (IProgressView* view = GetView())
    {
        // Progress goes first, because ProgressView picks the caption for an empty title from the
        // progress it holds.
        view->SetProgress(_progressable->Progress());
        view->SetText({});
    }
}
