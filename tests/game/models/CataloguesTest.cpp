/*
 * Tests lookups in the asset catalogues: a list sorted by key with a fallback asset, a registry
 * that finds such a list by its asset type, and a set of font presets that can be read before or
 * after it is indexed.
 */
#include "game/models/catalogues/AssetsCatalogue.h"
#include "game/models/catalogues/AvatarFontPresets.h"
#include "game/models/catalogues/BaseAssetCatalogue.h"

#include <gtest/gtest.h>

using namespace Montaro::Models::Catalogues;

TEST(BaseAssetCatalogue, LookupFallbackAndSortedInsert)
{
    BaseAssetCatalogue<std::string> catalogue("missing");
    // Asking an empty catalogue for a random asset is allowed and does not throw.
    EXPECT_EQ(catalogue.GetRandom(), "");
    catalogue.Add(9, "nine");
    catalogue.Add(2, "two");
    catalogue.Add(5, "five");
    catalogue.Add(5, "five again"); // after the existing 5
    EXPECT_EQ(catalogue.Keys(), (std::vector<int>{2, 5, 5, 9}));
    EXPECT_EQ(catalogue.Assets()[2], "five again");
    EXPECT_EQ(catalogue.Thumbnails().size(), 4u);
    // Key 2 occurs once; the repeated 5 is enough to make the lookup of another key fail.
    EXPECT_THROW(catalogue.Get(2), std::invalid_argument); // a repeated key is a content error
    // RemoveAt takes a position, here that of the second 5, and ignores -1. Lookups work again
    // once the repeat is gone.
    catalogue.RemoveAt(2);
    catalogue.RemoveAt(-1);
    EXPECT_EQ(catalogue.Get(5), "five");
    EXPECT_EQ(catalogue.Get(4), "missing");
    // Remove takes a key, unlike RemoveAt, so this drops "two" and leaves 5 and 9.
    catalogue.Remove(2);
    auto items = catalogue.GetItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].ID, 5);
    EXPECT_EQ(items[1].Asset, "nine");
    for (int i = 0; i < 20; ++i)
    {
        std::string pick = catalogue.GetRandom();
        EXPECT_TRUE(pick == "five" || pick == "nine") << pick;
    }

    AssetsCatalogue assets;
    auto strings = std::make_shared<BaseAssetCatalogue<std::string>>(catalogue);
    assets.Register(strings);
    EXPECT_EQ(assets.Get<std::string>(9), "nine");
    EXPECT_EQ(assets.GetCatalogue<int>(), nullptr);
}

TEST(AvatarFontPresets, LookupBeforeAndAfterIndexing)
{
    AvatarFontPresets presets;
    presets.SetPresets({{3, "a.ttf", 0.75f, 0}, {3, "b.ttf", 1.0f, 2}, {4, "c.ttf", 0.5f, 1}});
    // Of two presets with the same ID the first is found. A missing ID gives null before Index and
    // throws after it, so callers must know which state they are in.
    EXPECT_EQ(presets[3]->_font, "a.ttf");
    EXPECT_EQ(presets[9], nullptr);
    presets.Index();
    EXPECT_EQ(presets[4]->_font, "c.ttf");
    EXPECT_THROW(presets[9], std::out_of_range);
}
