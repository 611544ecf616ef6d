// Hands each request of the service to the part of the application that can answer it.
#pragma once

#include "core/Json.h"
#include "core/Task.h"

namespace zelk {

/// Gives the reply's result, or fails with its `ZelkError`. A refusal is a result like any other.
Task<QJsonObject> serve(QString op, Json args);

}  // namespace zelk
