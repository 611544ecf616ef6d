// Whether an agent's command may run, and what goes into its blanks.
#pragma once

#include "features/approvals/ApprovalCheck.h"
#include "features/approvals/Finish.h"
#include "features/approvals/command/BlankInput.h"

#include <deque>

namespace zelk {

class CommandApproval : public std::enable_shared_from_this<CommandApproval> {
public:
    /// A stretch of the command as it is shown.
    struct Piece {
        QString text;
        bool missing = false;  // the name of a blank that has nothing yet
        bool operator==(const Piece&) const = default;
    };

    static QJsonObject refusal() { return {{"approved", false}, {"declined", true}}; }

    CommandApproval(CommandRequest request, Finish finish);

    const CommandRequest request;
    ApprovalCheck check;
    /// One for each name, in the order of the request.
    std::deque<BlankInput> inputs;

    bool allFilled() const;
    /// The command with its blanks as they are filled in so far.
    QList<Piece> preview() const;
    /// The reply that lets it run.
    QJsonObject allowed() const;

    Task<> confirm();
    void refuse() const { m_finish(refusal()); }

private:
    /// Text of the command's own, and the blank that follows it, if one does.
    struct Segment {
        QString text;
        const BlankInput* input = nullptr;
    };

    void makeInputs();
    void findPlaceholders();

    Finish m_finish;
    QHash<QString, const BlankInput*> m_inputNamed;
    QList<Segment> m_segments;
};

}  // namespace zelk
