// The service's error codes. A message is shown to the user as it is, so it never quotes a secret.
#pragma once

#include "core/ZelkError.h"

namespace zelk::service {

inline ZelkError badRequest(const QString& message)
{
    return {"bad_request", message};
}

inline ZelkError notFound(const QString& message)
{
    return {"not_found", message};
}

inline ZelkError unsupported(const QString& message)
{
    return {"unsupported", message};
}

inline ZelkError damaged(const QString& reason)
{
    return {"damaged", "the vault file is damaged: " + reason};
}

inline ZelkError wrongKey()
{
    return {"unlock_failed", "that key doesn't open the vault"};
}

}  // namespace zelk::service
