#include "features/vault/RecoveryPrompt.h"

#include "core/Strings.h"
#include "engine/Engine.h"
#include "kit/Kit.h"

namespace zelk {
namespace {

constexpr qsizetype shortestKey = 10;

struct RecoveryForm : std::enable_shared_from_this<RecoveryForm> {
    explicit RecoveryForm(Value<QString> message)
        : message(std::move(message))
    {
    }

    Value<QString> message;
    Property<QString> key;
    Property<bool> busy;
    /// What a screen reader is told once a try has failed: the message, afresh after each try.
    Property<QString> outcome;

    bool canOpen() const { return !busy() && characterCount(key()) >= shortestKey; }

    Task<> open()
    {
        const auto self = shared_from_this();  // success replaces the form
        busy = true;
        outcome = QString();
        co_await Engine::shared().unlockWithRecoveryKey(key());
        busy = false;
        outcome = message();
    }
};

}  // namespace

View RecoveryPrompt(const Value<QString>& message)
{
    const auto form = std::make_shared<RecoveryForm>(message);
    return vstack({.spacing = 12, .margins = 24}, symbol("key").font(Font::title2).ink(Ink::secondary),
        text(message).ink(Ink::secondary).overlay(notice(form->outcome)),
        // Named by what it asks for, since its placeholder only shows the key's shape.
        Field("XXXXX-XXXXX-XXXXX-XXXXX-XXXXX", form->key, false, true).holdsSecret().accessibleName(message).focused(),
        PrimaryButton([=] { return form->busy() ? "Opening…" : "Open vault"; })
            .isDefault()
            .enabled([=] { return form->canOpen(); })
            .onClick([=] { form->open(); }))
        .keep(form);
}

}  // namespace zelk
