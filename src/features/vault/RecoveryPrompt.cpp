#include "features/vault/RecoveryPrompt.h"

#include "core/Strings.h"
#include "engine/Engine.h"
#include "kit/Kit.h"

namespace zelk {
namespace {

constexpr qsizetype shortestKey = 10;

struct RecoveryForm : std::enable_shared_from_this<RecoveryForm> {
    Property<QString> key;
    Property<bool> busy;

    bool canOpen() const { return !busy() && characterCount(key()) >= shortestKey; }

    Task<> open()
    {
        const auto self = shared_from_this();  // success replaces the form
        busy = true;
        co_await Engine::shared().unlockWithRecoveryKey(key());
        busy = false;
    }
};

}  // namespace

View RecoveryPrompt(const Value<QString>& message)
{
    const auto form = std::make_shared<RecoveryForm>();
    return vstack({.spacing = 12, .margins = 24}, symbol("key").font(Font::title2).ink(Ink::secondary),
        text(message).ink(Ink::secondary),
        Field("XXXXX-XXXXX-XXXXX-XXXXX-XXXXX", form->key, false, true).holdsSecret().focused(),
        PrimaryButton([=] { return form->busy() ? "Opening…" : "Open vault"; })
            .isDefault()
            .enabled([=] { return form->canOpen(); })
            .onClick([=] { form->open(); }))
        .keep(form);
}

}  // namespace zelk
