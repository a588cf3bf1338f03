#pragma once
// An HTTP server on 127.0.0.1 at a port the system picks, running on its own thread
// for one test. Handlers that must hold an answer back wait on Hold(), which the
// test ends with Release() (the destructor releases everything first).
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine::testsupport {

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() {
        Release();
        server.stop();
        if (thread.joinable()) thread.join();
    }

    httplib::Server& Routes() { return server; }

    // Starts serving the routes set so far.
    void Start() {
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Blocks a handler until Release() or, as a safety net, a few seconds (longer for a
    // test whose fault is the silence itself).
    void Hold(std::chrono::seconds safety = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex);
        released.wait_for(lock, safety, [this] { return isReleased; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex);
            isReleased = true;
        }
        released.notify_all();
    }

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool isReleased = false;
};

}  // namespace engine::testsupport
