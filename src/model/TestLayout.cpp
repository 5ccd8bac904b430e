/*
 * Looks up the fixed caption and colour of a part page in tables indexed by page, and turns a
 * choice number into its letter.
 */
#include "model/TestLayout.h"

#include "platform/Colors.h"

QString PartCaption(TPartPage page)
{
    static const std::array<QString, 9> captions{QString(),
                                                  QStringLiteral("1"),
                                                  QStringLiteral("2"),
                                                  QStringLiteral("3"),
                                                  QStringLiteral("4"),
                                                  QStringLiteral("5"),
                                                  QStringLiteral("6"),
                                                  QStringLiteral("7 (1/2)"),
                                                  QStringLiteral("7 (2/2)")};
    // The page type is unsigned, so only the upper bound needs a check; page 0 reads the empty
    // first entry.
    return page <= LastPage ? captions[page] : QString();
}

QColor PartColor(TPartPage page)
{
    // Pages 7 and 8 have the same colour because both belong to Part 7.
    static const std::array<QColor, 9> colors{QColor(), clGreen, clOlive, clNavy, clPurple, clTeal, clBlue, clMaroon, clMaroon};
    return page <= LastPage ? colors[page] : QColor();
}

QString ChoiceLetter(int choice)
{
    // Choice 3 gives 'A' + 2, which is "C"; a number outside 1 to 4 gives an empty string.
    return choice >= 1 && choice <= 4 ? QString(QLatin1Char(char('A' + choice - 1))) : QString();
}
