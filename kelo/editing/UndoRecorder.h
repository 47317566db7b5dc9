#pragma once
// What a command needs of the history: make an entry of a kind, capturing the
// current state, before the change (for strokes: after it, from the stroke
// base copy). The view's history (CBackup) implements it.
namespace kelo {

class UndoRecorder {
public:
    virtual ~UndoRecorder() = default;
    // Returns false when the entry could not be made (the message has been
    // shown); the caller may still go on, as the change itself is not at fault.
    virtual bool record(int kind, int argument1 = 0, int argument2 = 0) = 0;
};

class NullUndoRecorder : public UndoRecorder {
public:
    bool record(int, int, int) override { return true; }
};

} // namespace kelo
