#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QWidget>

// A window's controls as the tests find them: by the number each keeps as its
// objectName ("1006"), or by another name it was given ("label1035").

template <typename T = QWidget>
T *control(const QWidget &window, const QString &name)
{
    return window.findChild<T *>(name);
}

template <typename T = QWidget>
T *control(const QWidget &window, int number)
{
    return control<T>(window, QString::number(number));
}

// Clicks a button, as the user does.
inline void click(const QWidget &window, const QString &name)
{
    control<QAbstractButton>(window, name)->click();
}

inline void click(const QWidget &window, int number)
{
    click(window, QString::number(number));
}

// Whether the main window offers Update (1006) again. An update has ended for
// the user only once the window has heard so, which comes after the link
// thread's own flag: a click before that meets a disabled button.
inline bool updateOffered(const QWidget &mainWindow)
{
    return control<QAbstractButton>(mainWindow, 1006)->isEnabled();
}

// The text a control shows: a frame's title, a label's or a button's text.
inline QString controlText(const QWidget &window, int number)
{
    QWidget *widget = control(window, number);
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        return box->title();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    return QString();
}
