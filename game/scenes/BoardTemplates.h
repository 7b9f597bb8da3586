#pragma once
// Resource paths of the board's templates (registered by RegisterBoardTemplates).
namespace engine {
class GameObject;
}

struct BoardTemplates {
    // A ready board: the Grid with its canvas and sixteen cells, wired.
    static constexpr const char* kBoard = "Board/Grid";
    // The holder of one piece: four side markers, RIGHT, DOWN, LEFT, UP.
    static constexpr const char* kHolder = "Squares/SquareHolder";
    // A short burst shown on a linked side; it removes itself.
    static constexpr const char* kLinkEffect = "Board/LinkEffect";
    // A burst where a bomb blows up; it removes itself.
    static constexpr const char* kBlastEffect = "Board/BlastEffect";
    // The timed piece's countdown label.
    static constexpr const char* kTimesLabel = "Squares/TimesLabel";
    // Piece bodies are "Squares/SquareBody" followed by the kind.

    // The look of a piece of that kind without its behaviour: the plate
    // "Body" with the kind's emblem, made under root (board units). Pictures
    // of pieces (the tutorials) use it, so they look like the board's.
    static engine::GameObject* AddBody(engine::GameObject& root, int kind);
};
