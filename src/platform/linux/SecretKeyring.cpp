/*
 * Reads and writes secrets in the desktop's keyring through libsecret's blocking calls, which run
 * in the background. `readSecret` and `writeSecret` take the `turn` lock, open a session and look
 * the item up with `find`; errors end in `fail`, which throws a `ZelkError`.
 */
#include "platform/linux/SecretKeyring.h"

#include "core/ZelkError.h"

#include <libsecret/secret.h>

#include <mutex>

namespace zelk {
namespace {

// Makes a C release function part of the type, so that a `unique_ptr` can call it. `unique_ptr`
// skips the call for a null pointer.
template <auto release>
struct Releasing {
    void operator()(auto* object) const { release(object); }
};
template <typename T, auto release>
using Owned = std::unique_ptr<T, Releasing<release>>;
template <typename T>
using Object = Owned<T, g_object_unref>;
using Attributes = Owned<GHashTable, g_hash_table_unref>;
using Value = Owned<SecretValue, secret_value_unref>;

/// One operation at a time, so that a locked keyring asks the user once.
std::mutex turn;

[[noreturn]] void fail(GError* error)
{
    // Without an error, the user dismissed the keyring's own prompt.
    if (!error)
        throw ZelkError("keychain", "the keyring is locked");
    // Takes over the error, so that it is freed when the throw leaves the function.
    const Owned<GError, g_error_free> owned(error);
    g_dbus_error_strip_remote_error(error);
    const QString text = QString::fromUtf8(error->message);
    throw ZelkError("keychain", text.isEmpty() ? "keychain error " + QString::number(error->code) : text);
}

void add(const Attributes& attributes, const char* name, const QString& value)
{
    // The table frees its keys and values with `g_free`, so it must be given copies of its own.
    g_hash_table_insert(attributes.get(), g_strdup(name), g_strdup(qUtf8Printable(value)));
}

// Service and account alone identify an item. `writeSecret` adds the description only when storing
// a new one, so it plays no part in the search.
Attributes attributesOf(const Keyring::Item& item)
{
    Attributes attributes(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free));
    add(attributes, "service", item.service);
    add(attributes, "account", item.account);
    return attributes;
}

/// A new session each time: libsecret's shared one does not survive a restart of the keyring.
Object<SecretService> openService()
{
    GError* error = nullptr;
    Object<SecretService> service(
        secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, &error));
    if (!service)
        fail(error);
    return service;
}

/// The item, unlocked; null when there is none. A plain lookup would take a locked item for a missing one.
Object<SecretItem> find(SecretService* service, const Keyring::Item& item)
{
    GError* error = nullptr;
    const Owned<GList, g_list_free> list(
        secret_service_search_sync(service, nullptr, attributesOf(item).get(), SECRET_SEARCH_UNLOCK, nullptr, &error));
    // The error is tested rather than the list, because a null list is also how an empty result
    // looks.
    if (error)
        fail(error);
    // `g_list_free` frees just the list's nodes; the reference to the item passes to the returned
    // owner.
    return Object<SecretItem>(list ? SECRET_ITEM(list->data) : nullptr);
}

std::optional<QByteArray> readSecret(const Keyring::Item& item)
{
    // Declared first and so released last, after the item and the session are gone.
    const std::scoped_lock lock(turn);
    const auto service = openService();
    const auto found = find(service.get(), item);
    if (!found)
        return std::nullopt;

    GError* error = nullptr;
    // The search unlocks the item but doesn't load its secret, which takes this call of its own.
    if (!secret_item_load_secret_sync(found.get(), nullptr, &error))
        fail(error);
    const Value value(secret_item_get_secret(found.get()));
    if (!value)
        fail(nullptr);
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    // Copies the bytes, which belong to `value` and go with it on return.
    return QByteArray(bytes, qsizetype(length));
}

void writeSecret(const Keyring::Item& item, const QByteArray& secret)
{
    const std::scoped_lock lock(turn);
    const auto service = openService();
    const Value value(secret_value_new(secret.constData(), secret.size(), "text/plain"));
    GError* error = nullptr;
    // For an existing item only the secret changes; its label and attributes stay as they were.
    if (const auto found = find(service.get(), item)) {
        if (!secret_item_set_secret_sync(found.get(), value.get(), nullptr, &error))
            fail(error);
        return;
    }

    const Attributes attributes = attributesOf(item);
    add(attributes, "description", item.description);
    if (!secret_service_store_sync(service.get(), nullptr, attributes.get(), SECRET_COLLECTION_DEFAULT,
            qUtf8Printable(item.label), value.get(), nullptr, &error))
        fail(error);
}

}  // namespace

Task<std::optional<QByteArray>> SecretKeyring::read(Item item)
{
    return inBackground([item = std::move(item)] { return readSecret(item); });
}

Task<> SecretKeyring::write(Item item, QByteArray secret)
{
    // The lambda owns its copies, since the work may outlast the caller's arguments.
    return inBackground([item = std::move(item), secret = std::move(secret)] { writeSecret(item, secret); });
}

}  // namespace zelk
