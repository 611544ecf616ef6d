// Keeping the resident size near what is really in use, and what it holds out of core files.
#pragma once

class QByteArray;
class QString;

namespace zelk {

/// Overwrites a secret's characters where they lie, in every copy that shares them, before they are freed. A text
/// that lies in read-only memory is left as it is. Wipe only what no one else may still need: `own` gives a copy that
/// shares nothing with the caller's.
void wipe(QString& text);
void wipe(QByteArray& bytes);
QString own(const QString& text);

/// Hands freed pages back to the system. The allocator would keep them for as long as one live block lies above.
void releaseFreedMemory();

/// Keeps the memory of this process, which holds passwords, out of core files. The first thing that a program does.
void forbidCoreDumps();

/// Keeps other processes of the same user from reading this one's memory. A desktop portal then refuses every call
/// of the process, since it can no longer open the process's root folder to tell where it runs from: only for a
/// program that asks no portal.
void hideFromOtherProcesses();

}  // namespace zelk
