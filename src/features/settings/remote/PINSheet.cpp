/*
 * Lays out the sheet for choosing a PIN over one NewPIN, which filters the digits, moves the focus
 * and judges the result. The sheet itself changes nothing in the service: it hands the outcome to
 * `done`.
 */
#include "features/settings/remote/PINSheet.h"

#include "features/settings/remote/NewPIN.h"
#include "kit/Kit.h"

namespace zelk {
namespace {

View pinField(const std::shared_ptr<NewPIN>& form, NewPIN::Field field, const QString& placeholder,
    const Binding<QString>& digits)
{
    // The focus runs both ways: the form can move it to the second field, and a click or Tab by
    // the user is written back so that the form stays right.
    return PINInput(placeholder, digits).focused([=] { return form->focus() == field; }).onFocus([=](bool focused) {
        if (focused)
            form->focus = field;
    });
}

}  // namespace

View PINSheet(bool again, const std::function<void(std::optional<QString>)>& done)
{
    // Made anew for each sheet and kept alive by the callbacks below, so no digits carry over from
    // an earlier one.
    const auto form = std::make_shared<NewPIN>();
    return vstack({.spacing = 14, .margins = 22},
        vstack({.spacing = 4},
            text(again ? "New PIN for remote" : "Set a PIN for remote").font(Font::title3.semibold()),
            text("6 digits. your phone asks for it once when you pair it, and every time you approve a use from it. "
                 "5 wrong tries turn remote off.")
                .ink(Ink::secondary)),
        vstack({.spacing = 8, .align = Align::center},
            pinField(form, NewPIN::Field::first, "PIN",
                {std::bind_front(&NewPIN::pin, form), std::bind_front(&NewPIN::setPin, form)}),
            pinField(form, NewPIN::Field::second, "again",
                {std::bind_front(&NewPIN::repeated, form), std::bind_front(&NewPIN::setRepeated, form)}))
            .fillWidth(Align::center),
        text([=] { return form->problem().value_or(" "); }).font(Font::callout).ink(Ink::red),
        hstack(spacer(), SoftButton("Cancel").cancels().onClick([=] { done(std::nullopt); }),
            PrimaryButton("Set PIN").isDefault().enabled([=] { return form->ready(); }).onClick([=] {
                // Reached only when ready() holds, so the PIN is complete, repeated and not an
                // easy one.
                done(form->pin());
            })))
        .width(360);
}

}  // namespace zelk
