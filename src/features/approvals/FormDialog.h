// Puts a form and its view into the dialog frame.
#pragma once

#include "shell/Dialog.h"

namespace zelk {

/// Closing the window gives the form's own `refusal()`. The form lives as long as its view.
template <typename Form, typename Request>
Task<QJsonObject> presentForm(DialogFrame frame, Request request, WindowContent (*view)(const std::shared_ptr<Form>&))
{
    frame.refusal = Form::refusal();
    frame.expiresIn = request.expiresIn;
    return Dialog::present(std::move(frame), [request = std::move(request), view](Dialog dialog) {
        const auto form =
            std::make_shared<Form>(request, [dialog](QJsonObject reply) { dialog.finish(std::move(reply)); });
        WindowContent content = view(form);
        content.body.keep(form);
        content.footer.keep(form);
        return content;
    });
}

}  // namespace zelk
