#pragma once
// Open work: a drawing or selection that stays open between button presses —
// a Bezier curve whose points are still being placed, a continuous-line
// chain, a polygon selection whose corners are still being placed. While it is
// open, undo and redo are refused (the history cannot exchange pixels that a
// preview still owns).
//
// The rule: when the user turns to something else, the open work is finished
// as drawn so far. What the user placed stays, recorded as one history entry;
// nothing is lost and nothing stays locked. "Something else" is
//   - another tool (the drawing state's tool changes; every view checks),
//   - another edit layer (CKelodrawView::setEditLayer),
//   - a canvas size change (CKelodrawView::changeCanvasSize),
//   - another image window becoming active, a layer command, or the window
//     closing (the main frame calls CKelodrawView::finishOpenWork()),
//   - a palette command about to record its entry (through
//     HistoryHost::finishOpenWork()).
// A Shift press (the temporary hand) is not a tool change.
//
// How a tool with open work joins: implement OpenWork and register it with
// the view for as long as it exists; the view asks every registered work, in
// the order they were added.
//
//     class PolygonSelection : public OpenWork {
//     public:
//         bool workOpen() const override { return placing_; }
//         // Close the polygon over the corners placed so far and make the
//         // selection, as a double click would.
//         void finishWork() override { ... }
//     };
//     view.addOpenWork(&polygon);      // and view.removeOpenWork(&polygon)
//                                      // before the object goes away
//
// finishWork() runs on the user-interface thread like any input; it may
// record history entries and repaint through the view. It is only called
// while workOpen() is true, and workOpen() must be false afterwards.
namespace kelo {

class OpenWork {
public:
    virtual ~OpenWork() = default;
    virtual bool workOpen() const = 0;
    // Ends the work as drawn so far.
    virtual void finishWork() = 0;
};

} // namespace kelo
