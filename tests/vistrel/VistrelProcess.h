#pragma once
// The real vistrel program for end-to-end tests: a copy of the program in a
// folder of its own (so that "Vistrel.ini" and the data files beside it are
// the test's), started on the current display and ended like a user would.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vistrel::test {

class VistrelProcess {
public:
    VistrelProcess() {
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() / ("vistrel-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++count()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy_file(VISTREL_PROGRAM, program(), fs::copy_options::overwrite_existing);
        const fs::path data = VISTREL_DATA_DIR;
        for (const char* item : {"MenuData", "KeyData.dat"})
            if (fs::exists(data / item)) fs::copy(data / item, dir_ / item, fs::copy_options::recursive);
    }
    ~VistrelProcess() {
        stop();
        std::filesystem::remove_all(dir_);
    }

    std::string program() const { return (dir_ / "vistrel").string(); }
    std::filesystem::path dir() const { return dir_; }
    void writeIni(const std::string& text) { std::ofstream(dir_ / "Vistrel.ini", std::ios::binary) << text; }
    std::string readIni() const {
        std::ifstream in(dir_ / "Vistrel.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Starts the program with `args`; returns its process id.
    pid_t start(const std::vector<std::string>& args = {}) { return pid_ = launch(args); }
    // Runs a second start to its end; returns its exit status.
    int runAgain(const std::vector<std::string>& args) {
        const pid_t p = launch(args);
        int status = 0;
        ::waitpid(p, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = 0;
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return false;
        }
        return true;
    }
    // Asks the program to end (SIGTERM closes it like QUIT) and waits.
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        for (int i = 0; i < 200; ++i) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                pid_ = 0;
                return;
            }
            ::usleep(20000);
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        exitStatus_ = -1;
    }
    int exitStatus() const { return exitStatus_; }

private:
    static int& count() {
        static int n = 0;
        return n;
    }
    pid_t launch(const std::vector<std::string>& args) {
        const std::string prog = program();
        const pid_t p = ::fork();
        if (p == 0) {
            std::vector<char*> argv{const_cast<char*>(prog.c_str())};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(prog.c_str(), argv.data());
            ::_exit(127);
        }
        return p;
    }

    std::filesystem::path dir_;
    pid_t pid_ = 0;
    int exitStatus_ = -1;
};

} // namespace vistrel::test
