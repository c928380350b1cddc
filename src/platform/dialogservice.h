#pragma once

#include <string>

// Which window owns a box (it is shown centred over that window).
enum class DialogOwner {
    ConnectionWindow,
    MainWindow
};
enum class DialogIcon {
    None,
    Information,
    Warning,
    Error
};
enum class DialogButtons {
    Ok,
    OkCancel
};
enum class DialogAnswer {
    Ok,
    Cancel
};

struct DialogRequest {
    DialogOwner owner = DialogOwner::MainWindow;
    std::string text; // lines separated by '\n'
    std::string caption;
    DialogIcon icon = DialogIcon::None;
    DialogButtons buttons = DialogButtons::Ok;
    // Captions of the two buttons where "OK" and "Cancel" would not say
    // what they do; empty keeps those.
    std::string okText;
    std::string cancelText;
};

// Modal message boxes. The program shows real boxes; tests answer them from
// a script and keep a record of every box shown.
class DialogService {
public:
    virtual ~DialogService() = default;
    virtual DialogAnswer Show(const DialogRequest& request) = 0;
};
