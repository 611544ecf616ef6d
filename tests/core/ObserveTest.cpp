/*
 * Checks how watchers follow the properties that they read: they react only to a changed value,
 * see a batch as one change, and may write, unwatch or delete while being told. A watcher's
 * sources are those of its last read, and no watcher outlives the QObject that owns it.
 */
#include "core/Observe.h"

#include <gmock/gmock.h>

using namespace zelk;
using testing::ElementsAre;

TEST(Observe, AWatcherHearsOnlyOfRealChangesToWhatItLastRead)
{
    Property<bool> first = true;
    Property<int> left = 1;
    Property<int> right = 10;
    int reads = 0;
    std::vector<int> seen;
    QObject owner;
    watch(&owner, [&] { return ++reads, first() ? left() : right(); }, [&](int value) { seen.push_back(value); });

    // Neither write causes a read: left keeps its value, and right isn't followed while first is
    // true.
    left = 1;
    right = 2;
    EXPECT_EQ(reads, 1);
    left = 2;
    first = false;  // another source, the same value
    left = 3;
    EXPECT_EQ(reads, 3);
    right = 4;
    EXPECT_THAT(seen, ElementsAre(1, 2, 4));
}

TEST(Observe, ABatchHidesHalfMadeChangesAndAComputedValueIsWorkedOutOnce)
{
    Property<int> left;
    Property<int> right;
    int sums = 0;
    const Computed<int> sum([&] { return ++sums, left() + right(); });
    std::vector<int> seen;
    QObject owner;
    watch(&owner, [&] { seen.push_back(sum() + sum()); });
    {
        const Batch batch;
        left = 1;
        right = 2;
    }
    EXPECT_THAT(seen, ElementsAre(0, 6));
    EXPECT_EQ(sums, 2);
}

TEST(Observe, AWatcherMayCorrectWhatItFollows)
{
    Property<QString> text;
    QString shown;
    QObject owner;
    watch(&owner, [&] { shown = text(); });
    // The write of ABC runs this once more; ABC in upper case is no change, so it ends there.
    watch(&owner, [&] { return text(); }, [&](const QString& typed) { text = typed.toUpper(); });
    text = "abc";
    EXPECT_EQ(shown, "ABC");
    text = "def";
    EXPECT_EQ(shown, "DEF");
}

TEST(Observe, AChildThatIsRemovedNeverSeesTheStateThatRemovedIt)
{
    Property<std::optional<int>> value{1};
    QObject parent;
    auto* child = new QObject(&parent);
    // This watcher is made before the child's, and must run first for the child to miss the empty
    // value.
    onChange(&parent, [&] { return value().has_value(); }, [&](bool) { stopWatching(child); });
    watch(child, [&] { EXPECT_TRUE(value().has_value()); });
    value = 2;
    value = std::nullopt;
}

TEST(Observe, OwnersAndSourcesMayGoAtAnyMoment)
{
    auto source = std::make_unique<Property<int>>();
    auto* owner = new QObject;
    int laterRuns = 0;
    onChange(
        owner, [&] { return (*source)(); },
        [&](int) {
            delete owner;
            source.reset();
        });
    onChange(owner, [&] { return (*source)(); }, [&](int) { ++laterRuns; });
    *source = 1;
    EXPECT_EQ(laterRuns, 0);
}
