/*
 * Implements the parts of the fake desktop that do more than return a field. Calls leave their
 * traces in lists and counters, and answers come from fields that the test sets. Slow operations
 * first record the call, then wait at a `Gate`, and only then read their answer, so a test can
 * hold the gate, see the call arrive and still decide how it ends.
 */
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

namespace zelk {

void Gate::release()
{
    m_held = false;
    // The list is emptied first, so a waiter that calls `pass` again can't change what is being
    // walked through. With `m_held` already false it passes at once.
    for (const OneShot<>& waiter : std::exchange(m_waiting, {}))
        waiter.resolve();
}

OneShot<> Gate::pass()
{
    OneShot<> opened;
    // The kept copy and the returned one stand for the same event, so resolving the copy in
    // `release` wakes the caller.
    if (m_held)
        m_waiting.append(opened);
    else
        opened.resolve();
    return opened;
}

Task<bool> FakeAccount::check(QString given)
{
    checked.append(given);
    co_await gate.pass();
    co_return given == password;
}

bool FakeAuthenticator::canEvaluate(Prompt::Policy policy)
{
    // Without biometrics only the `deviceOwner` policy can be met; when `available` is false, none
    // can.
    return available && (hasBiometrics || policy == Prompt::Policy::deviceOwner);
}

std::shared_ptr<Prompt> FakeAuthenticator::show(Prompt::Policy policy, const QString& reason)
{
    auto prompt = std::make_shared<FakePrompt>(policy, reason);
    if (!canEvaluate(policy)) {
        // A prompt that can't be shown is not added to `prompts`, so `reasons` doesn't report it.
        prompt->withdraw();
        return prompt;
    }
    prompts.append(prompt);
    if (answer)
        prompt->end(*answer);
    return prompt;
}

QList<std::shared_ptr<FakePrompt>> FakeAuthenticator::onScreen() const
{
    auto open = prompts;
    open.removeIf([](const auto& prompt) { return prompt->ended(); });
    return open;
}

void FakeAuthenticator::finish(Prompt::Outcome outcome)
{
    const auto open = onScreen();
    ASSERT_FALSE(open.isEmpty()) << "no prompt is on screen";
    open.first()->end(outcome);
}

QStringList FakeAuthenticator::reasons() const
{
    QStringList reasons;
    for (const auto& prompt : prompts)
        reasons.append(prompt->reason);
    return reasons;
}

Task<bool> FakeCamera::requestAccess()
{
    co_await gate.pass();
    co_return allowed;
}

std::unique_ptr<QObject> FakeCamera::start(Sink newSink)
{
    ++starts;
    sink = std::move(newSink);
    auto started = std::make_unique<QObject>();
    // The caller owns the session. Destroying it clears this `QPointer`, which is how `running`
    // learns that the camera has stopped.
    session = started.get();
    return started;
}

void FakeCamera::show(const QImage& picture, int frames)
{
    // Asked before each frame, because the sink may stop the camera on seeing one.
    for (int frame = 0; frame < frames && running(); ++frame)
        sink(picture);
}

Task<std::optional<FileAnswer>> FakeFileChooser::choose(FileQuestion question)
{
    questions.append(question);
    co_await gate.pass();
    co_return answer;
}

Task<bool> FakeKeyboard::type(QString character, quint64 window)
{
    // Checked per call, so what was typed before the window lost the front stays in `typed`.
    if (!inFront || inFront->window != window)
        co_return false;
    typed.append(character);
    co_return true;
}

Task<std::optional<QByteArray>> FakeKeyring::read(Item item)
{
    ++reads;
    lastItem = item;
    co_await gate.pass();
    if (readError)
        throw ZelkError("keychain", *readError);
    co_return secret;
}

Task<> FakeKeyring::write(Item item, QByteArray newSecret)
{
    ++writes;
    lastItem = item;
    co_await gate.pass();
    // A failed write is counted but leaves the old secret in place.
    if (writeError)
        throw ZelkError("keychain", *writeError);
    secret = newSecret;
}

void FakeLoginItem::setRegistered(bool registered)
{
    if (error)
        throw ZelkError("login_item", *error);
    current = !registered ? Status::notRegistered : needsApproval ? Status::requiresApproval : Status::enabled;
}

void FakeNotificationCenter::post(Notification notification)
{
    if (!present)
        return;
    posted.append(notification);
    // A second notification with the same identifier replaces the first here, while `posted` keeps
    // both.
    shown.insert(notification.id, notification);
}

void FakeNotificationCenter::act(const QString& id, const QString& action)
{
    ASSERT_TRUE(shown.contains(id)) << "no notification " << id.toStdString();
    // Removed before the handler runs, so a notification that the handler posts under the same
    // identifier stays shown.
    const Notification notification = shown.take(id);
    ASSERT_TRUE(action == Notification::clicked
        || std::ranges::count(notification.actions, action, &Notification::Action::id) > 0)
        << "no action " << action.toStdString();
    onAction(notification, action);
}

void FakePasteboard::write(const QString& newText, bool conceal)
{
    text = newText;
    concealed = conceal;
    // Counted even when the text is the same, as a copy is a change in itself.
    ++changes;
}

void FakePasteboard::clear()
{
    text.reset();
    concealed = false;
    ++changes;
}

FakeTrayItem::FakeTrayItem(FakeTrayItem*& current)
    : current(current)
{
    current = this;
}

FakeTrayItem::~FakeTrayItem()
{
    // A new item may register before the old one is destroyed; the old one must not then clear the
    // pointer to its successor.
    if (current == this)
        current = nullptr;
}

Task<QList<QImage>> FakeScreens::capture()
{
    co_await gate.pass();
    if (error)
        throw *error;
    co_return pictures;
}

Task<Release> FakeUpdateFeed::latest()
{
    ++checks;
    if (!release)
        throw ZelkError("update", "the feed can't be reached");
    co_return *release;
}

std::optional<Application> FakeWorkspace::application(const QString& id)
{
    const auto found = std::ranges::find(installed, id, &Application::id);
    return found == installed.end() ? std::nullopt : std::optional(*found);
}

bool FakeWorkspace::launch(const QString& id)
{
    if (!application(id))
        return false;
    launched.append(id);
    return true;
}

void FakeWorkspace::openWith(const QUrl& url, const QString& id)
{
    if (application(id))
        openedWith.append({url, id});
}

bool FakeWorkspace::moveToTrash(const QString& path)
{
    // Recorded even when the move is set to fail.
    trashed.append(path);
    return trashWorks;
}

}  // namespace zelk
