#pragma once

#include <QProgressBar>

// The main window's bar for a running transfer, drawn in the skin's colours
// by itself rather than by the platform's style: a style draws a bar its own
// way, and Windows' showed less than the value. It stays a progress bar for
// assistive technology.
class TransferBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit TransferBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
