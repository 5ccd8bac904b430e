#include "results/PrintCom.h"

#include "platform/widgets/FormScaling.h"

#include <cmath>
#include <cstdint>

namespace {
constexpr long double MillimetresPerInch = 25.4L;

// Millimetres to dots as the original did it: the product in 32-bit integer arithmetic (it
// wraps like the original's), the division in extended precision, and rounding to the
// nearest with halves to even (the floating-point unit's default).
int MillimetresToDots(int mm, int resolution)
{
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(mm) * static_cast<std::uint32_t>(resolution));
    return static_cast<int>(std::nearbyintl(static_cast<long double>(product) / MillimetresPerInch));
}
} // namespace

TSimplePrint::TSimplePrint(QObject *owner) : TSimplePrint(PrinterCanvas(), owner) {}

TSimplePrint::TSimplePrint(TPrintCanvas &canvas, QObject *owner)
    : QObject(owner), FCanvas(&canvas), FResolution(canvas.PixelsPerInchY())
{
}

int TSimplePrint::CalcDotsX(int mm) const
{
    // Both directions use the vertical resolution; no horizontal one is read.
    return MillimetresToDots(mm, FResolution);
}

int TSimplePrint::CalcDotsY(int mm) const
{
    return MillimetresToDots(mm, FResolution);
}

int TSimplePrint::GetX(int mm) const
{
    return CalcDotsX(mm + FVALeftMargin);
}

int TSimplePrint::GetY() const
{
    return CalcDotsY(FVATopMargin + FLineOffset);
}

void TSimplePrint::Advance(int mm)
{
    FLineOffset += mm;
}

void TSimplePrint::NewLine()
{
    const long double mm = static_cast<long double>(FCanvas->Font.Size()) / 72 * MillimetresPerInch;
    Advance(static_cast<int>(std::nearbyintl(mm)));
}

void TSimplePrint::SetFontSize(int points)
{
    FCanvas->Font.PixelsPerInch = FResolution;
    FCanvas->Font.SetSize(points);
}

void TSimplePrint::SetPenWidth(int width)
{
    const int w = MulDiv(FResolution, width, 144);
    FCanvas->PenWidth = w > 0 ? w : 1;
}
