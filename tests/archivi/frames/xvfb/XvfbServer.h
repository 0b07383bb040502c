#pragma once
#include <string>
#include <sys/types.h>

// An X server of the test's own: Xvfb started on a display it chooses
// (-displayfd), ready once it has written the display's number, stopped
// by the destructor. If the test process dies, the server dies with it.
class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    // Starts the server with a screen of that size ("WxHxDepth") and waits
    // (at most timeoutMs) until it is ready; false with a reason in Error()
    // when it is not.
    bool Start(int timeoutMs, const char *screen = "1280x1024x24");
    void Stop();
    // ":<number>"
    const std::string &Display() const { return m_display; }
    const std::string &Error() const { return m_error; }

private:
    pid_t m_pid = -1;
    std::string m_display;
    std::string m_error;
};
