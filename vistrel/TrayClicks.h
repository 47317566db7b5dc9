#pragma once
// What a click on the tray icon does. Pressing either button clears the
// double-click mark. Releasing a button whose menu file binds a menu first
// waits the desktop's double-click time and then shows the menu, unless a
// double click came meanwhile; a file that binds a function runs it at once.
// A double click runs the default item of the button's menu and sets the mark.
namespace vistrel {

class TrayClicks {
public:
    enum class Button { Left, Right };
    enum class Action {
        None,
        Wait,        // start the double-click wait, then call waitEnded
        Show,        // show the button's menu, or run its bound function
        RunDefault,  // run the default item of the button's menu
    };

    void pressed() { doubleClicked_ = false; }
    Action released(bool fileBindsMenu) const { return fileBindsMenu ? Action::Wait : Action::Show; }
    Action doubleClicked() {
        doubleClicked_ = true;
        return Action::RunDefault;
    }
    Action waitEnded() const { return doubleClicked_ ? Action::None : Action::Show; }

private:
    bool doubleClicked_ = false;
};

} // namespace vistrel
