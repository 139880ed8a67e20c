/*
 * Checks the two moving parts of a loading screen: a bar that follows a progress source, and a
 * picture of a tip that changes with time. For the bar, a hand-driven entry raises progress
 * events, the presenter passes them on, and the tests read fill, percentage and caption from the
 * widgets. For the tips, frames of a fixed length are counted to know when the next picture is
 * due. In both cases the presenter starts on the first engine frame, so sources and fields are set
 * before it.
 */
#include "game/core/architecture/BuilderEntry.h"
#include "game/core/common/Builder.h"
#include "game/interface/LoadingTipsPresenter.h"
#include "game/interface/ProgressPresenter.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"
#include "runtime/render/Texture2D.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Hollowpine::Core::Common::IProgressable;
using Hollowpine::Core::Common::ProgressChangedEventArgs;

namespace
{
// A step that reports progress, as the loader and the race scene's entries do.
class ProgressEntry : public Hollowpine::Core::Architecture::BuilderEntry, public IProgressable
{
public:
    // Does nothing by itself, so progress changes only when a test reports it.
    void Initialize() override {}
    void Deinitialize() override { Deinitialized(); }
    float Progress() const override { return _progress; }
    // Reports without a title, which leaves the choice of caption to the bar's stages.
    void SetProgress(float progress) override { Report(progress, {}); }
    void Report(float progress, std::string title)
    {
        // Stored before the event is raised, so a listener that asks for Progress() during the
        // event already gets the new value.
        _progress = progress;
        OnProgressChanged.Raise(*this, ProgressChangedEventArgs(progress, std::move(title)));
    }
    using BuilderEntry::Initialized;

private:
    float _progress = 0.0f;
};

// A loading bar (fill, percentage, caption by stage) made the way a scene makes it.
class LoadingBarTest : public ::testing::Test
{
protected:
    // Takes any component, so a test can also pass a source that reports no progress. Each call
    // points view at the new bar, and Fill, Percent and Caption then read that one.
    ProgressPresenter& MakeBar(Runtime::Component* source)
    {
        Runtime::GameObject& go = Runtime::CreateGameObject("LoadingProgress");
        view = &go.AddComponent<ProgressView>();
        view->_image = &Runtime::CreateGameObject("Fill").AddComponent<Runtime::UI::Image>();
        view->_percent = &Runtime::CreateGameObject("Percent").AddComponent<Runtime::UI::Text>();
        view->_text = &Runtime::CreateGameObject("Caption").AddComponent<Runtime::UI::Text>();
        // A stage holds from its own start up to the next one: 0.099 still gives the first caption
        // and 0.1 the second.
        view->_stages = {{0.0f, "Signing in"}, {0.1f, "Loading the game"}};
        auto& presenter = go.AddComponent<ProgressPresenter>();
        presenter.SetProgressable(source);
        return presenter;
    }
    float Fill() const { return view->_image->FillAmount(); }
    const std::string& Percent() const { return view->_percent->GetText(); }
    const std::string& Caption() const { return view->_text->GetText(); }

    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 0.05}};
    // Null until MakeBar is called, so the three readers above may be used only after it. The
    // scene object owns the view.
    ProgressView* view = nullptr;
};
} // namespace

TEST_F(LoadingBarTest, FollowsItsSourceFromWhereItStandsWithStageCaptionsAndTitles)
{
    ProgressEntry& loader = Runtime::CreateGameObject("Loader").AddComponent<ProgressEntry>();
    loader.SetProgress(0.3f); // already under way when the bar is made
    ProgressPresenter& bar = MakeBar(&loader);
    engine.RunFrames(1); // the presenter starts by itself
    ASSERT_TRUE(bar.WasInitialized());
    EXPECT_FLOAT_EQ(Fill(), 0.3f);
    EXPECT_EQ(Percent(), "30 %");
    EXPECT_EQ(Caption(), "Loading the game");

    struct Case
    {
        float Progress;
        const char* Title;
        float Fill;
        const char* Percent;
        const char* Caption;
    };
    // Values outside 0 to 1 are clamped: 1.4 fills the bar to 100 % and -0.5 empties it. A title
    // lasts for one change only, as the untitled report after "Tables" goes back to the stage's
    // caption.
    const Case cases[] = {
        {0.0f, "", 0.0f, "0 %", "Signing in"},
        {0.099f, "", 0.099f, "10 %", "Signing in"}, // rounded for the eye, staged by the value
        {0.1f, "", 0.1f, "10 %", "Loading the game"},
        {0.17f, "Tables", 0.17f, "17 %", "Tables"}, // a titled change says so itself
        {1.4f, "", 1.0f, "100 %", "Loading the game"},
        {-0.5f, "", 0.0f, "0 %", "Signing in"},
        {1.0f, "", 1.0f, "100 %", "Loading the game"},
    };
    for (const Case& c : cases)
    {
        // No frame is run between the report and the checks, so the bar has to change within the
        // event itself.
        loader.Report(c.Progress, c.Title);
        EXPECT_FLOAT_EQ(Fill(), c.Fill) << c.Progress;
        EXPECT_EQ(Percent(), c.Percent) << c.Progress;
        EXPECT_EQ(Caption(), c.Caption) << c.Progress;
    }

    // A new source: the old one is no longer followed.
    ProgressEntry& other = Runtime::CreateGameObject("Other").AddComponent<ProgressEntry>();
    bar.SetProgressable(&other);
    // The new source stands at 0, and the bar takes that over at once, without waiting for an
    // event or a frame.
    EXPECT_EQ(Percent(), "0 %");
    loader.SetProgress(0.5f);
    EXPECT_EQ(Percent(), "0 %");
    other.SetProgress(0.25f);
    EXPECT_EQ(Percent(), "25 %");
}

TEST_F(LoadingBarTest, ShowsTheMeanOfABuildersReportingStepsAndNothingWithoutASource)
{
    Runtime::GameObject& root = Runtime::CreateGameObject("Builder");
    std::vector<Runtime::Ref<Runtime::Component>> steps;
    auto& level = Runtime::CreateGameObject("Level").AddComponent<ProgressEntry>();
    auto& music = Runtime::CreateGameObject("Music").AddComponent<ProgressEntry>();
    steps.emplace_back(&level);
    steps.emplace_back(&music);
    auto& builder = root.AddComponent<Hollowpine::Core::Common::Builder>(std::move(steps), false);
    // The bar listens to the builder, not to the steps, so a step's report reaches it only through
    // the builder's own progress.
    MakeBar(&builder);
    engine.RunFrames(1);
    builder.Build();
    level.SetProgress(1.0f);
    // One step at 1 and the other at 0 give a mean of 0.5; with the second at 0.5 it becomes 0.75.
    EXPECT_EQ(Percent(), "50 %");
    music.SetProgress(0.5f);
    EXPECT_EQ(Percent(), "75 %");

    // A source that reports no progress leaves the bar as it was made.
    view = nullptr;
    // A transform is a component without progress. The presenter must still initialise with it and
    // leave the texts empty.
    ProgressPresenter& loose = MakeBar(&Runtime::CreateGameObject("Plain").GetTransform());
    engine.RunFrames(1);
    EXPECT_TRUE(loose.WasInitialized());
    EXPECT_EQ(Percent(), "");
    EXPECT_EQ(Caption(), "");
}

namespace
{
class LoadingTipsTest : public ::testing::Test
{
protected:
    // Every tip gets a sprite of its own, so the picture on show can be traced back to its index.
    // The presenter's fields are filled in before the first frame, when it draws its first tip.
    LoadingTipsPresenter& MakeTips(size_t count, float changeSeconds)
    {
        auto catalogue = std::make_shared<LoadingTipsPresenter::TipsCatalogue>();
        for (size_t i = 0; i < count; ++i)
            catalogue->push_back(Runtime::Sprite::Create(std::make_shared<Runtime::Texture2D>(4, 4)));
        tips = catalogue;
        Runtime::GameObject& go = Runtime::CreateGameObject("LoadingTip");
        view = &go.AddComponent<LoadingTipsView>();
        view->_tipImage = &Runtime::CreateGameObject("TipCard").AddComponent<Runtime::UI::Image>();
        auto& presenter = go.AddComponent<LoadingTipsPresenter>();
        presenter._tipsCataloque = catalogue;
        presenter._changeSeconds = changeSeconds;
        return presenter;
    }
    // The index in the catalogue of the picture on show, -1 for none.
    int Shown() const
    {
        // Compares the sprites themselves, not their looks, since all the textures are made alike.
        for (size_t i = 0; i < tips->size(); ++i)
            if (view->_tipImage->GetSprite() == (*tips)[i])
                return static_cast<int>(i);
        return -1;
    }

    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 0.5}};
    std::shared_ptr<const LoadingTipsPresenter::TipsCatalogue> tips;
    LoadingTipsView* view = nullptr;
};
} // namespace

TEST_F(LoadingTipsTest, ARandomTipAtStartThenTheNextOnesInTurnEvenWhileTimeIsStopped)
{
    // Four frames of 0.5 s make up the 2 s interval. The first frame already counts, so the first
    // change comes after three more and later ones after four each.
    LoadingTipsPresenter& presenter = MakeTips(3, 2.0f);
    EXPECT_EQ(Shown(), -1);
    engine.RunFrames(1); // shown at start, 0.5 s counted
    const int first = Shown();
    ASSERT_GE(first, 0);
    // The first tip is random, so later expectations are written relative to it, modulo the three
    // tips.
    EXPECT_EQ(presenter.CurrentTip(), first);
    Runtime::Time::SetTimeScale(0.0f); // a paused game: the tips still move on
    engine.RunFrames(2);               // 1.5 s
    EXPECT_EQ(Shown(), first);
    engine.RunFrames(1); // 2 s
    EXPECT_EQ(Shown(), (first + 1) % 3);
    engine.RunFrames(4);
    EXPECT_EQ(Shown(), (first + 2) % 3);
    engine.RunFrames(4);
    EXPECT_EQ(Shown(), first);
    // The time scale is global and would outlast this test, so it is put back for the ones that
    // follow.
    Runtime::Time::SetTimeScale(1.0f);
}

TEST_F(LoadingTipsTest, TheFirstTipIsDrawnFromTheWholeCatalogue)
{
    std::set<int> seen;
    // Fixed seeds make the draws the same on every run, while forty of them give each of the four
    // tips ample chance to come first.
    for (uint64_t seed = 1; seed <= 40; ++seed)
    {
        LoadingTipsPresenter& presenter = MakeTips(4, 0.0f);
        // Has to happen before the frame below, as the first tip is drawn when the presenter
        // starts.
        presenter.SetRandom(Runtime::Random(seed));
        engine.RunFrames(1);
        seen.insert(Shown());
        engine.RunFrames(20); // no interval: it stays
        EXPECT_EQ(presenter.CurrentTip(), Shown());
        // Removes this round's presenter, so that it does not keep running in the frames of the
        // next rounds.
        Runtime::Destroy(presenter.GetGameObject());
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(LoadingTipsTest, AnEmptyCatalogueOrASingleTipNeedsNoChange)
{
    LoadingTipsPresenter& none = MakeTips(0, 1.0f);
    // Five frames are 2.5 s, more than two intervals, so a change falls due with nothing to change
    // to.
    engine.RunFrames(5);
    EXPECT_EQ(none.CurrentTip(), -1);
    EXPECT_EQ(view->_tipImage->GetSprite(), nullptr);
    MakeTips(1, 1.0f);
    // Over 5 s of changes the tip after index 0 is index 0 again.
    engine.RunFrames(10);
    EXPECT_EQ(Shown(), 0);
}
