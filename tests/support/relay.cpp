// The child process of ScriptedService: it joins its standard input and output to the test's socket.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char exitMark = '\x04';  // followed by the exit status; JSON never holds it raw

// One write() may take only part of the bytes, so the loop goes on from where it stopped. A failed
// write ends the whole process with status 0.
void writeAll(int file, const char* bytes, const char* end)
{
    for (ssize_t written = 0; bytes < end; bytes += written) {
        if ((written = write(file, bytes, size_t(end - bytes))) < 0)
            _exit(0);
    }
}

// Copies until the input ends, a read fails or the mark turns up. "ab", the mark and a byte of 3
// pass on "ab" and end the process with status 3.
[[noreturn]] void pump(int from, int to)
{
    std::array<char, 65536> buffer{};
    for (ssize_t count = 0; (count = read(from, buffer.data(), buffer.size())) > 0;) {
        char* const end = buffer.data() + count;
        char* const mark = std::find(buffer.data(), end, exitMark);
        writeAll(to, buffer.data(), mark);
        if (mark == end)
            continue;
        // The mark was the last byte of this chunk, so the status is read separately, into the
        // mark's own place.
        if (mark + 1 == end && read(from, mark, 1) == 1)
            _exit(*mark);
        _exit(mark[1]);
    }
    _exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    const char* path = std::getenv("ZELK_TEST_SOCKET");
    if (argc != 2 || std::strcmp(argv[1], "daemon") != 0 || !path)
        return 0;
    std::fputs("scripted service started\n", stderr);

    sockaddr_un address{.sun_family = AF_UNIX};
    // The address starts zeroed and the copy stops one byte short, so the path stays terminated.
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    const int test = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(test, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return 1;

    // Neither pump returns: whichever ends first takes the process and the other thread with it.
    std::thread(pump, STDIN_FILENO, test).detach();
    pump(test, STDOUT_FILENO);
}
