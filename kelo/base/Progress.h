#pragma once
// Progress of long work (exports of many frames): the work reports how far it
// is after each step, and the answer says whether to go on. A window shows a
// progress bar with a cancel button behind this interface; tests and callers
// without a window pass null or count the steps.
namespace kelo {

class Progress {
public:
    virtual ~Progress() = default;
    // `done` of `total` steps are finished. False: the user cancelled, the
    // work stops and leaves nothing behind.
    virtual bool advance(int done, int total) = 0;
};

// Reports to `progress` when there is one; true (go on) without one.
inline bool reportProgress(Progress* progress, int done, int total) {
    return !progress || progress->advance(done, total);
}

// One stage of longer work: its steps are reported after the `before`
// steps of the stages ahead of it, out of the `total` of all stages. It
// remembers whether the answer was cancel.
class ProgressStage : public Progress {
public:
    ProgressStage(Progress* outer, int before, int total) : outer_(outer), before_(before), total_(total) {}
    bool advance(int done, int) override {
        cancelled_ = !reportProgress(outer_, before_ + done, total_);
        return !cancelled_;
    }
    bool cancelled() const { return cancelled_; }

private:
    Progress* outer_;
    int before_, total_;
    bool cancelled_ = false;
};

} // namespace kelo
