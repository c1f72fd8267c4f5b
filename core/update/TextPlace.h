#pragma once

// A character of a text file and where it sits, as an editor shows it: line and
// column counted from 1, a CR LF pair being one line end. Line 0 means nowhere.
struct TextPlace {
    int line = 0;
    int column = 0;
    char character = 0;

    bool isValid() const { return line > 0; }
};
