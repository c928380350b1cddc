#pragma once

#include <QPixmap>

// The program's picture: a photo printer with a printed sheet, drawn at run
// time so no image file has to travel with the program.
class ProgramPicture {
public:
    static QPixmap Printer(int size);
};
