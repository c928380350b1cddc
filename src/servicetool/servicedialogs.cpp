/*
 * Turns a dialog's text into report lines: the first line opens a message (an error message under
 * the error icon) and the rest continue it, and the answer is always OK.
 */
#include "servicedialogs.h"

#include <sstream>
#include <string>

#include "servicetool/servicereport.h"

DialogAnswer ServiceDialogs::Show(const DialogRequest& request)
{
    std::istringstream lines(request.text);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        if (first && request.icon == DialogIcon::Error)
            report_.ErrorMessage(line);
        else if (first)
            report_.Message(line);
        else
            report_.Line(line);
        first = false;
    }
    return DialogAnswer::Ok;
}
