#pragma once

#include <cassert>
#include <cerrno>
#include <optional>
#include <utility>

namespace redere6 {

// What a look at the file system answered: the thing looked for is there, it is not (ENOENT), or
// the look failed with the system's error. A failed look says nothing of what stands there, so it
// has no value and no way to be read as "nothing there": the caller asks which of the three it is.
template <typename T>
class [[nodiscard]] Look {
public:
    enum class Answer { Present, Absent, Failed };

    static Look Found(T value) { return Look(Answer::Present, std::move(value), 0); }
    static Look Missing() { return Look(Answer::Absent, std::nullopt, 0); }
    static Look FailedWith(int error) { return Look(Answer::Failed, std::nullopt, error != 0 ? error : EIO); }
    // The answer of a system call that failed with `error` at a bare name in a folder held open:
    // absent only by ENOENT. ENOTDIR says "not there" only on a path, where a name on the way may
    // be a file; inside an open folder it is a failure.
    static Look OfError(int error) { return error == ENOENT ? Missing() : FailedWith(error); }

    Answer Said() const { return answer_; }
    bool Present() const { return answer_ == Answer::Present; }
    bool Absent() const { return answer_ == Answer::Absent; }
    bool Failed() const { return answer_ == Answer::Failed; }
    // The system's error, when the look failed.
    int Error() const { return error_; }
    const T& operator*() const {
        assert(Present());
        return *value_;
    }
    const T* operator->() const { return &**this; }

private:
    Look(Answer answer, std::optional<T> value, int error) : answer_(answer), value_(std::move(value)), error_(error) {}
    Answer answer_;
    std::optional<T> value_;
    int error_;
};

}  // namespace redere6
