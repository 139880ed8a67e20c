/*
 * Checks when the answer cache reuses a stored answer and when it calls the reader again. The
 * readers number their calls, so the returned text shows whether a call was a hit or a fresh read.
 * The numbers run on through a test, which makes each expectation depend on all calls before it.
 */
#include "server/service/AnswerCache.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Montaro::Server::AnswerCache;
using Montaro::Server::BoardKey;

TEST(AnswerCache, ReusesAnAnswerUntilItsBoardChangesOrItAges)
{
    AnswerCache cache(std::chrono::milliseconds(1000), 8);
    int reads = 0;
    auto read = [&] { return "answer " + std::to_string(++reads); };
    const AnswerCache::Key top{AnswerCache::Kind::Top, {1, 2, 0}, 0, 50};
    const AnswerCache::Key other{AnswerCache::Kind::Top, {1, 3, 0}, 0, 50};
    const AnswerCache::Key sparring{AnswerCache::Kind::Sparring, {1, 2, 0}, 7, 7};

    // The second call gives the same number, so the reader did not run again.
    EXPECT_EQ(cache.Answer(top, read), "answer 1");
    EXPECT_EQ(cache.Answer(top, read), "answer 1");
    EXPECT_EQ(cache.Answer(other, read), "answer 2");
    EXPECT_EQ(cache.Answer(sparring, read), "answer 3");
    EXPECT_EQ(cache.Answer({AnswerCache::Kind::Top, {1, 2, 0}, 0, 10}, read), "answer 4") << "another count";

    // Forgetting a board drops its answers of both kinds, so "top" and "sparring" are read anew.
    cache.Forget(BoardKey{1, 2, 0});
    EXPECT_EQ(cache.Answer(top, read), "answer 5");
    EXPECT_EQ(cache.Answer(sparring, read), "answer 6");
    EXPECT_EQ(cache.Answer(other, read), "answer 2") << "another board keeps its answer";

    // A run stored while an answer is being read: that answer is given, not kept.
    const AnswerCache::Key racing{AnswerCache::Kind::Top, {1, 9, 0}, 0, 50};
    // The reader itself calls Forget, so Answer has to allow that while a read is running.
    EXPECT_EQ(cache.Answer(racing,
                           [&]
                           {
                               cache.Forget(BoardKey{1, 9, 0});
                               return read();
                           }),
              "answer 7");
    EXPECT_EQ(cache.Answer(racing, read), "answer 8");

    AnswerCache young(std::chrono::milliseconds(1), 8);
    EXPECT_EQ(young.Answer(top, read), "answer 9");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(young.Answer(top, read), "answer 10") << "older than its age";

    // An age of zero turns reuse off: two equal calls read twice.
    AnswerCache off(std::chrono::milliseconds(0), 8);
    EXPECT_EQ(off.Answer(top, read), "answer 11");
    EXPECT_EQ(off.Answer(top, read), "answer 12");
}

TEST(AnswerCache, StaysWithinItsSize)
{
    AnswerCache cache(std::chrono::milliseconds(1000), 4);
    int reads = 0;
    auto read = [&] { return std::to_string(++reads); };
    // 100 different keys go through a cache of four, and each one has to be read.
    for (uint64_t count = 1; count <= 100; ++count)
        cache.Answer({AnswerCache::Kind::Top, {1, 1, 0}, 0, count}, read);
    EXPECT_EQ(reads, 100);
    // The latest is kept; the first went when the cache filled.
    EXPECT_EQ(cache.Answer({AnswerCache::Kind::Top, {1, 1, 0}, 0, 100}, read), "100");
    // A new number shows that the entry for count 1 was pushed out and read again.
    EXPECT_EQ(cache.Answer({AnswerCache::Kind::Top, {1, 1, 0}, 0, 1}, read), "101");
}
} // namespace
