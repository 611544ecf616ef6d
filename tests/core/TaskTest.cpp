/*
 * Checks that coroutine tasks deliver results and errors, across threads too, that a one-shot
 * answer is settled once, and that a timer's action needs a living owner and no cancel.
 */
#include "core/Clock.h"
#include "core/ZelkError.h"
#include "support/Waiting.h"

#include <QThread>
#include <gmock/gmock.h>

using namespace zelk;

namespace {

Task<int> answerTo(OneShot<int> question)
{
    co_return co_await question;
}

struct Holder {
    // A co_return of a member copies it, unlike that of a local variable, so held stays whole.
    Task<QString> get() { co_return held; }

    QString held = "kept";
};

}  // namespace

TEST(Task, ReturningAMemberCopiesIt)
{
    Holder holder;
    EXPECT_EQ(await(holder.get()), "kept");
    EXPECT_EQ(holder.held, "kept");
}

TEST(OneShot, OnlyTheFirstAnswerCounts)
{
    const OneShot<int> question;
    Task<int> task = answerTo(question);
    EXPECT_FALSE(task.isReady());
    question.resolve(1);
    question.resolve(2);
    EXPECT_EQ(await(std::move(task)), 1);
}

TEST(InBackground, ResultsAndErrorsComeBackFromAnotherThread)
{
    EXPECT_NE(await(inBackground([] { return QThread::currentThread(); })), QThread::currentThread());
    EXPECT_THROW(await(inBackground([] { throw ZelkError("code", "message"); })), ZelkError);
    flushEvents();
}

TEST(SystemClock, AnActionRunsOnceUnlessCancelledOrOrphaned)
{
    const SystemClock clock;
    QObject owner;
    QString ran;
    auto gone = std::make_unique<QObject>();
    Clock::after(gone.get(), 0ms, [&] { ran += "orphan"; });
    gone.reset();
    Clock::after(&owner, 0ms, [&] { ran += "cancelled"; }).cancel();
    // Far more than a clock can count: a careless conversion would overflow and might run at once.
    Clock::after(&owner, Clock::seconds(1e300), [&] { ran += "wrapped round"; });
    const Timer timer = Clock::after(&owner, 0ms, [&] { ran += "once"; });

    ASSERT_TRUE(eventually([&] { return !timer.active(); }));
    // Gives the three other actions their chance to run, wrongly, before ran is compared.
    flushEvents();
    EXPECT_EQ(ran, "once");
}
