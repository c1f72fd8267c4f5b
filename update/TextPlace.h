#pragma once

// Where a character sits in a text file, as an editor shows it: both counted
// from 1, a CR LF pair being one line end. Line 0 means nowhere.
struct TextPlace {
    int m_line = 0;
    int m_column = 0;
    char m_char = 0;

    bool isValid() const { return m_line > 0; }
};
