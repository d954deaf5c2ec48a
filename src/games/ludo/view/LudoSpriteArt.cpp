/*
 * Maps a sprite name to filled shapes on a canvas. Draw cuts the theme off the name, picks the
 * matching routine and multiplies colours by the caller's tint; Knows answers for the same names
 * through the same helpers, so a new picture has to be added to both. Shapes use local units with
 * the origin at the sprite's centre and the plain square running from -0.5 to 0.5. The board's
 * coloured parts are described once, for blue at the bottom left, and quarter-turned for the other
 * colours, while the whole picture goes through the canvas's cache.
 */
#include "games/ludo/view/LudoSpriteArt.h"

#include <array>
#include <cmath>

#include "engine/view/art/ShapeCanvas.h"

namespace Korvell::Games::Ludo {
namespace {

using Engine::Color;
using Engine::Vector2;
using View::ArtFrame;
using View::Multiply;
using View::Shade;
using View::ShapeCanvas;

// Fifteen cells fill a width of 1, so the grid runs from -0.5 to 0.5.
constexpr float kCell = 1.0f / 15.0f;  // one board cell in the board sprite's local units

constexpr Color kWhite = Color::FromBytes(250, 250, 247);
constexpr Color kLine = Color::FromBytes(120, 124, 134);
constexpr Color kShadow = Color::FromBytes(0, 0, 0, 70);
// The order is shared: ColourFromName returns an index into it, and DrawBoard uses that index as
// the number of clockwise quarter turns from the bottom left. Reordering it alone would swap pawn
// colours and move the yards.
constexpr std::array<Color, 4> kLudo = {Color::FromBytes(30, 118, 220), Color::FromBytes(221, 48, 48),
                                        Color::FromBytes(40, 160, 70), Color::FromBytes(250, 200, 20)};

// A theme's colours for the board's frame, grid lines and path cells, and the pawns' rim.
struct Palette {
    Color frame;
    Color line;
    Color path;
    Color rim;  // the pawn's light ring
};

constexpr Palette kDefaultPalette{Color::FromBytes(60, 44, 36), kLine, kWhite, kWhite};

// A sprite name is "<base>" or "<base>_<theme>"; an unknown theme keeps the default look.
std::string_view BaseName(std::string_view sprite) {
    // Only the first underscore counts: "PawnBlue_ocean" gives "PawnBlue".
    const auto cut = sprite.find('_');
    return cut == std::string_view::npos ? sprite : sprite.substr(0, cut);
}

Palette PaletteOf(std::string_view sprite) {
    const auto cut = sprite.find('_');
    const std::string_view theme = cut == std::string_view::npos ? std::string_view{} : sprite.substr(cut + 1);
    if (theme == "royal") {
        return {Color::FromBytes(74, 30, 104), Color::FromBytes(176, 140, 60), Color::FromBytes(252, 246, 228),
                Color::FromBytes(236, 200, 96)};
    }
    if (theme == "ocean") {
        return {Color::FromBytes(18, 56, 96), Color::FromBytes(90, 140, 170), Color::FromBytes(232, 246, 250),
                Color::FromBytes(196, 236, 246)};
    }
    if (theme == "forest") {
        return {Color::FromBytes(46, 70, 34), Color::FromBytes(110, 120, 80), Color::FromBytes(240, 244, 226),
                Color::FromBytes(222, 232, 196)};
    }
    return kDefaultPalette;
}

// A plain name passes too, since it simply has the default palette. An underscore must be followed
// by exactly one of the three themes, so "LudoBoard_" fails.
bool IsThemeable(std::string_view sprite) {
    const auto cut = sprite.find('_');
    if (cut == std::string_view::npos) {
        return true;
    }
    const std::string_view theme = sprite.substr(cut + 1);
    return theme == "royal" || theme == "ocean" || theme == "forest";
}

// Expects the name without its theme: "PawnRed" gives 1, but "PawnRed_royal" ends in the theme and
// gives -1.
int ColourFromName(std::string_view name) {
    constexpr std::array<std::string_view, 4> kNames = {"Blue", "Red", "Green", "Yellow"};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name.ends_with(kNames[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Board grid: column and row 0..14 from the lower left, in local units.
Vector2 CellMin(int col, int row) {
    // Column 0 starts at -7.5 / 15 = -0.5, and column 14 starts at 6.5 / 15 and ends at 0.5.
    return {(static_cast<float>(col) - 7.5f) * kCell, (static_cast<float>(row) - 7.5f) * kCell};
}
Vector2 CellCentre(int col, int row) {
    // Half a cell further than CellMin, which puts the centre of cell (7, 7) on the origin.
    return {(static_cast<float>(col) - 7.0f) * kCell, (static_cast<float>(row) - 7.0f) * kCell};
}

// A grid offset from the centre cell turned clockwise by 90° `quarters` times → column, row.
std::array<int, 2> Turn(int dx, int dy, int quarters) {
    for (int i = 0; i < quarters; ++i) {
        // The old dx is kept because dy needs it after dx is overwritten. The offset (0, -6)
        // turned once becomes (-6, 0), which is column 1, row 7.
        const int x = dx;
        dx = dy;
        dy = -x;
    }
    return {dx + 7, dy + 7};
}

// The same clockwise turn as Turn, but for points in local units around the origin, so no cell
// offset is added.
Vector2 TurnF(Vector2 v, int quarters) {
    for (int i = 0; i < quarters; ++i) {
        v = {v.y, -v.x};
    }
    return v;
}

void DrawCell(ShapeCanvas& p, const ArtFrame& f, int col, int row, Color fill, Color tint) {
    const Vector2 min = CellMin(col, row);
    // The inset leaves a tenth of a cell between neighbours, where the line-coloured square
    // beneath shows through as the grid lines.
    const float inset = kCell * 0.05f;
    p.FillRect(f, {min.x + inset, min.y + inset}, {min.x + kCell - inset, min.y + kCell - inset},
               Multiply(fill, tint));
}

// Later shapes cover earlier ones, so the order matters: frame, line-coloured ground, path cells,
// then each colour's parts. The frame reaches 0.525, which has to stay inside the margin that Draw
// gives the cached picture.
void DrawBoard(ShapeCanvas& p, const ArtFrame& f, Color tint, const Palette& palette) {
    p.FillRoundedRect(f, {-0.525f, -0.525f}, {0.525f, 0.525f}, 0.02f, Multiply(palette.frame, tint));
    p.FillRect(f, {-0.5f, -0.5f}, {0.5f, 0.5f}, Multiply(palette.line, tint));
    // The arms' path cells.
    for (int i = 0; i < 15; ++i) {
        for (int j = 6; j <= 8; ++j) {
            // The middle 3 × 3 block is left out because the goal triangles fill it.
            if (i < 6 || i > 8) {
                DrawCell(p, f, j, i, palette.path, tint);
                DrawCell(p, f, i, j, palette.path, tint);
            }
        }
    }
    for (int c = 0; c < 4; ++c) {
        const Color colour = kLudo[static_cast<std::size_t>(c)];
        // Home lane up the middle of the colour's arm, and its start cell.
        for (int k = 1; k <= 5; ++k) {
            // For blue this is column 7, rows 1 to 5; row 0 keeps its path colour.
            const auto cell = Turn(0, -7 + k, c);
            DrawCell(p, f, cell[0], cell[1], colour, tint);
        }
        // Blue's start is column 6, row 1; one turn makes (-1, -6) into (-6, 1), so red's is
        // column 1, row 8.
        const auto start = Turn(-1, -6, c);
        DrawCell(p, f, start[0], start[1], colour, tint);
        p.FillStar(f, CellCentre(start[0], start[1]), kCell * 0.36f, kCell * 0.15f, Multiply(kWhite, tint));
        // Blue's is column 2, row 6. The cell keeps its path colour and gets only a star.
        const auto safe = Turn(-5, -1, c);
        p.FillStar(f, CellCentre(safe[0], safe[1]), kCell * 0.38f, kCell * 0.16f,
                   Multiply(Shade(colour, 0.9f), tint));
        // The yard: a coloured 6 × 6 corner, a white court and four pawn places.
        const Vector2 yc = TurnF({-4.5f * kCell, -4.5f * kCell}, c);
        const Vector2 ymin{yc.x - 3 * kCell, yc.y - 3 * kCell};
        p.FillRect(f, {ymin.x + kCell * 0.05f, ymin.y + kCell * 0.05f},
                   {ymin.x + 6 * kCell - kCell * 0.05f, ymin.y + 6 * kCell - kCell * 0.05f},
                   Multiply(colour, tint));
        p.FillRoundedRect(f, {yc.x - 2.1f * kCell, yc.y - 2.1f * kCell},
                          {yc.x + 2.1f * kCell, yc.y + 2.1f * kCell}, kCell * 0.4f, Multiply(palette.path, tint));
        // The four offsets map onto each other under a quarter turn, so they need no turning.
        for (Vector2 d : {Vector2{-1, 1}, Vector2{1, 1}, Vector2{-1, -1}, Vector2{1, -1}}) {
            const Vector2 spot{yc.x + d.x * kCell, yc.y + d.y * kCell};
            p.FillCircle(f, spot, kCell * 0.72f, Multiply(colour, tint));
            p.FillCircle(f, spot, kCell * 0.56f, Multiply(Shade(colour, 1.35f), tint));
        }
        // The goal triangle facing the colour's lane.
        const Vector2 tri[] = {
            {0, 0}, TurnF({1.5f * kCell, -1.5f * kCell}, c), TurnF({-1.5f * kCell, -1.5f * kCell}, c)};
        p.FillConvex(f, tri, Multiply(colour, tint));
    }
    const Vector2 centre[] = {{-1.5f * kCell, -1.5f * kCell},
                              {1.5f * kCell, -1.5f * kCell},
                              {1.5f * kCell, 1.5f * kCell},
                              {-1.5f * kCell, 1.5f * kCell}};
    // Drawn after the loop so that no colour's triangle covers part of the outline.
    p.StrokeLine(f, centre, kCell * 0.06f, Multiply(palette.line, tint), true);
}

void DrawCellSprite(ShapeCanvas& p, const ArtFrame& f, Color tint) {
    // The line colour fills the whole square and the smaller white one leaves a border of 0.04.
    p.FillRect(f, {-0.5f, -0.5f}, {0.5f, 0.5f}, Multiply(kLine, tint));
    p.FillRect(f, {-0.46f, -0.46f}, {0.46f, 0.46f}, Multiply(kWhite, tint));
}

void DrawPawn(ShapeCanvas& p, const ArtFrame& f, int colourIndex, Color tint, const Palette& palette) {
    // A negative index means no known colour and gives a grey pawn.
    const Color colour = colourIndex >= 0 ? kLudo[static_cast<std::size_t>(colourIndex)] : Color::gray();
    // The shadow is black, so only the tint's alpha matters to it: it fades together with the
    // pawn.
    p.FillCircle(f, {0.05f, -0.07f}, 0.44f, Multiply(kShadow, {1, 1, 1, tint.a}));
    // Discs shrink from here on, each leaving a ring of the one below: dark edge from 0.44 to
    // 0.38, rim from 0.38 to 0.31, then the body and two highlights.
    p.FillCircle(f, {0, 0}, 0.44f, Multiply(Shade(colour, 0.55f), tint));
    p.FillCircle(f, {0, 0}, 0.38f, Multiply(palette.rim, tint));
    p.FillCircle(f, {0, 0}, 0.31f, Multiply(colour, tint));
    p.FillCircle(f, {0, 0.02f}, 0.15f, Multiply(Shade(colour, 1.45f), tint));
    p.FillCircle(f, {-0.1f, 0.12f}, 0.06f, Multiply(Color(1, 1, 1, 0.8f), tint));
}

void DrawDie(ShapeCanvas& p, const ArtFrame& f, int value, Color tint) {
    p.FillRoundedRect(f, {-0.44f, -0.5f}, {0.5f, 0.44f}, 0.16f, Multiply(kShadow, {1, 1, 1, tint.a}));
    p.FillRoundedRect(f, {-0.47f, -0.47f}, {0.47f, 0.47f}, 0.16f, Multiply(Color::FromBytes(70, 70, 78), tint));
    p.FillRoundedRect(f, {-0.44f, -0.44f}, {0.44f, 0.44f}, 0.14f, Multiply(kWhite, tint));
    constexpr float d = 0.24f;
    // Six is the most pips a face has. The add helper does not check the bound, so a case may call
    // it at most six times.
    std::array<Vector2, 6> pips{};
    std::size_t n = 0;
    auto add = [&](float x, float y) { pips[n++] = {x, y}; };
    switch (value) {
        case 1:
            add(0, 0);
            break;
        case 2:
            add(-d, d), add(d, -d);
            break;
        case 3:
            add(-d, d), add(0, 0), add(d, -d);
            break;
        case 4:
            add(-d, d), add(d, d), add(-d, -d), add(d, -d);
            break;
        case 5:
            add(-d, d), add(d, d), add(0, 0), add(-d, -d), add(d, -d);
            break;
        // Draw passes only 1 to 6, so this is the six.
        default:
            add(-d, d), add(d, d), add(-d, 0), add(d, 0), add(-d, -d), add(d, -d);
            break;
    }
    // The one stands out with a single larger red pip.
    const Color pip = value == 1 ? Color::FromBytes(200, 30, 40) : Color::FromBytes(30, 30, 36);
    for (std::size_t i = 0; i < n; ++i) {
        p.FillCircle(f, pips[i], value == 1 ? 0.12f : 0.085f, Multiply(pip, tint));
    }
}

// A die in mid-roll: the body with a blurred ring of pips, no face value.
void DrawRollingDie(ShapeCanvas& p, const ArtFrame& f, Color tint) {
    p.FillRoundedRect(f, {-0.47f, -0.47f}, {0.47f, 0.47f}, 0.16f, Multiply(Color::FromBytes(70, 70, 78), tint));
    p.FillRoundedRect(f, {-0.44f, -0.44f}, {0.44f, 0.44f}, 0.14f, Multiply(kWhite, tint));
    constexpr int kPips = 8;
    for (int i = 0; i < kPips; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kPips;
        // Opacity climbs around the ring from 0.2 at the first pip to 0.8 at the last, which reads
        // as a spinning trail.
        const float alpha = 0.2f + 0.6f * static_cast<float>(i) / (kPips - 1);
        p.FillCircle(f, {0.22f * std::cos(a), 0.22f * std::sin(a)}, 0.07f,
                     Multiply(Color::FromBytes(30, 30, 36), tint).WithAlpha(tint.a * alpha));
    }
}

int DieValue(std::string_view name) {
    // The length test comes first, so name[4] exists when it is read. "Dice6" gives 6, while
    // "Dice7", "Dice12" and "DiceRoll" give 0, meaning no face.
    if (name.size() == 5 && name.starts_with("Dice") && name[4] >= '1' && name[4] <= '6') {
        return name[4] - '0';
    }
    return 0;
}

}  // namespace

std::shared_ptr<const LudoSpriteArt> LudoSpriteArt::Shared() {
    // Created on the first call and shared by later ones; the object has no state of its own that
    // changes.
    static const auto art = std::make_shared<const LudoSpriteArt>();
    return art;
}

bool LudoSpriteArt::Knows(std::string_view sprite) const {
    // These names must match whole, so they take no theme: "DiceRoll_royal" fails here and also
    // fails the board and pawn test below.
    if (sprite == "LudoCell" || sprite == "LudoYardSpot" || sprite == "LudoHighlight" || sprite == "DiceRoll" ||
        DieValue(sprite) > 0) {
        return true;
    }
    if (!IsThemeable(sprite)) {
        return false;
    }
    const std::string_view base = BaseName(sprite);
    return base == "LudoBoard" || (base.starts_with("Pawn") && ColourFromName(base) >= 0);
}

bool LudoSpriteArt::Draw(ShapeCanvas& canvas, std::string_view sprite, const ArtFrame& frame, Color tint) const {
    // An unknown theme leaves the base empty, so neither the board nor the pawn branch matches and
    // "LudoBoard_gold" ends in the false return.
    const std::string_view base = IsThemeable(sprite) ? BaseName(sprite) : std::string_view{};
    if (base == "LudoBoard") {
        // Hundreds of shapes: drawn once per size and theme into a texture, tinted there.
        const std::string key = std::string(sprite) + "/" + View::ByteText(tint);
        constexpr float kFrameMargin = 1.06f;  // the wooden frame reaches past the grid
        const Palette palette = PaletteOf(sprite);
        // The cached area is 1.06 times the frame, reaching 0.53 and so holding the wooden edge at
        // 0.525. The callback scales back by 1 / 1.06, which lets DrawBoard keep its usual units.
        canvas.DrawCached(key, frame.Sub({0, 0}, kFrameMargin), [tint, palette](ShapeCanvas& p, const ArtFrame& f) {
            DrawBoard(p, f.Sub({0, 0}, 1.0f / kFrameMargin), tint, palette);
        });
    } else if (sprite == "LudoCell") {
        DrawCellSprite(canvas, frame, tint);
    } else if (sprite == "LudoYardSpot") {
        // The tint itself is the spot's colour here, with a lighter disc inside.
        canvas.FillCircle(frame, {0, 0}, 0.36f, tint);
        canvas.FillCircle(frame, {0, 0}, 0.28f, Shade(tint, 1.35f));
    } else if (sprite == "LudoHighlight") {
        // Always white: only the tint's alpha is used, so a caller can pulse the mark by changing
        // alpha alone.
        canvas.FillCircle(frame, {0, 0}, 0.46f, Color(1, 1, 1, 0.35f * tint.a));
        canvas.FillRing(frame, {0, 0}, 0.5f, 0.42f, Color(1, 1, 1, tint.a));
    } else if (base.starts_with("Pawn") && ColourFromName(base) >= 0) {
        DrawPawn(canvas, frame, ColourFromName(base), tint, PaletteOf(sprite));
    } else if (sprite == "DiceRoll") {
        DrawRollingDie(canvas, frame, tint);
    } else if (const int value = DieValue(sprite); value > 0) {
        DrawDie(canvas, frame, value, tint);
    } else {
        return false;
    }
    return true;
}

bool LudoSpriteArt::KeepsSquare(std::string_view sprite) const {
    // Prefix tests cover the die faces, the rolling die and themed pawns at once.
    return sprite.starts_with("Dice") || sprite.starts_with("Pawn");
}

std::vector<std::string> LudoSpriteArt::SortingLayers() const {
    return {"Background", "Board", "Default", "Pawns", "Dice", "Foreground"};
}

}  // namespace Korvell::Games::Ludo
