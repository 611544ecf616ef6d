/*
 * Checks a password against the account that runs the process, on a background thread.
 * `authenticate` finds the user and starts PAM with a `Conversation`; PAM then calls `converse`,
 * which answers hidden prompts with the password and records that it was asked.
 */
#include "platform/linux/PamAccount.h"

#include <cstring>
#include <pwd.h>
#include <security/pam_appl.h>
#include <unistd.h>

namespace zelk {
namespace {

struct Conversation {
    QByteArray password;
    bool asked = false;
};

int converse(int count, const pam_message** messages, pam_response** responses, void* data)
{
    auto& conversation = *static_cast<Conversation*>(data);
    // A question whose answer would be shown is not about the password.
    if (std::any_of(messages, messages + count, [](auto* asks) { return asks->msg_style == PAM_PROMPT_ECHO_ON; }))
        return PAM_CONV_ERR;

    // PAM releases the array and its strings with `free`, hence `calloc` and `strdup`. The zeroed
    // entries serve as empty replies to plain messages.
    auto* answers = static_cast<pam_response*>(calloc(size_t(count), sizeof(pam_response)));
    if (!answers)
        return PAM_BUF_ERR;
    for (int index = 0; index < count; ++index) {
        if (messages[index]->msg_style == PAM_PROMPT_ECHO_OFF) {
            answers[index].resp = strdup(conversation.password.constData());
            conversation.asked = true;
        }
    }
    *responses = answers;
    return PAM_SUCCESS;
}

/// From the user id, since the environment can name anyone.
QByteArray userName()
{
    passwd record{};
    passwd* found = nullptr;
    std::vector<char> strings(16384);
    getpwuid_r(getuid(), &record, strings.data(), strings.size(), &found);
    // `found` stays null both on an error and for an id without an account.
    return found ? QByteArray(found->pw_name) : QByteArray();
}

bool authenticate(const QString& password)
{
    Conversation conversation{password.toUtf8()};
    const QByteArray user = userName();
    // `strdup` stops at a zero byte, so a password with one inside would be checked only up to
    // there.
    if (user.isEmpty() || conversation.password.contains('\0'))
        return false;

    const pam_conv callback{converse, &conversation};
    pam_handle_t* handle = nullptr;
    int status = pam_start("login", user.constData(), &callback, &handle);
    if (status == PAM_SUCCESS) {
        status = pam_authenticate(handle, PAM_DISALLOW_NULL_AUTHTOK);
        pam_end(handle, status);
    }
    explicit_bzero(conversation.password.data(), size_t(conversation.password.size()));
    // A PAM setup can succeed without asking anything, which would prove nothing about the
    // password.
    return status == PAM_SUCCESS && conversation.asked;
}

}  // namespace

Task<bool> PamAccount::check(QString password)
{
    return inBackground([password = std::move(password)] { return authenticate(password); });
}

}  // namespace zelk
