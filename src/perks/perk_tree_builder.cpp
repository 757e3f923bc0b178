// Building the level scene's perk tree from content.
#include "perks/perk_tree_builder.h"

#include "perks/hex_grid.h"
#include "perks/perk_content.h"
#include "perks/perk_slot.h"
#include "perks/perks_view.h"
#include "platform/scene_manager.h"

namespace manifesto {

namespace {

// Builds the level scene's whole perk tree: one PerksView, its branch nodes and one PerkSlot per
// authored cell. NodesOf maps an ideology to the addresses of the view's own node fields,
// BuildPerkTree creates the nodes through those addresses, and BuildPart hangs the slots in each
// part. The level's ideology plays no role here, so PerksView::Init must run after the build to
// drop the branches that do not apply.
struct BranchNodes {
  PerkTreeNode** branch;
  PerkTreeNode** main;
  PerkTreeNode** additional;
  PerkTreeNode** war;
};

BranchNodes NodesOf(PerksView& view, IdeologyType ideology) {
  switch (ideology) {
    case IdeologyType::Ecologism:
      return {&view._ecologismParent, &view._ecologismMainParent, &view._ecologismAdditionalParent, nullptr};
    case IdeologyType::Communism:
      return {&view._communismParent, &view._communismMainParent, &view._communismAdditionalParent, nullptr};
    case IdeologyType::Imperialism:
      return {&view._imperialismParent, &view._imperialismMainParent, &view._imperialismAdditionalParent,
              &view._imperialismWarParent};
    case IdeologyType::Anarchy:
      return {&view._anarchismParent, &view._anarchismMainParent, &view._anarchismAdditionalParent, nullptr};
    default:
      return {&view._libertarianismParent, &view._libertarianismMainParent, &view._libertarianismAdditionalParent,
              nullptr};
  }
}

void BuildPart(SceneBuild& build, const PerkTreePart& part, PerkTreeNode& node, const PerkTreeLayout& layout) {
  for (const PerkTreeCell& cell : part.cells) {
    PerkSlot& slot = build.Create<PerkSlot>();
    slot.perkData = cell.perkData;
    // PerkSlot::Awake copies the position and the tap fields into the slot's collider, so they
    // have to be set before it runs.
    slot.position = layout.origin + HexCellPosition(cell.column, cell.row, layout.cell);
    slot.tapRadius = layout.tapRadius;
    slot.tapTag = layout.tapTag;
    slot.tapLayer = layout.tapLayer;
    node.AddSlot(slot);
  }
}

}  // namespace

PerksView& BuildPerkTree(SceneBuild& build, const PerkContent& content, const PerkTreeLayout& layout) {
  PerksView& view = build.Create<PerksView>();
  view._newParent = &view.AddNode("_newParent");
  for (const PerkBranch& branch : content.branches) {
    const BranchNodes nodes = NodesOf(view, branch.ideology);
    std::string name(IdeologyTypeName(branch.ideology));
    *nodes.branch = &view.AddNode(name, view._newParent);
    *nodes.main = &view.AddNode(name + "Main", *nodes.branch);
    BuildPart(build, branch.main, **nodes.main, layout);
    *nodes.additional = &view.AddNode(name + "Additional", *nodes.branch);
    BuildPart(build, branch.additional, **nodes.additional, layout);
    // Null for every ideology but Imperialism, so war cells in another branch's content get no
    // slots.
    if (nodes.war) {
      *nodes.war = &view.AddNode(name + "War", *nodes.branch);
      BuildPart(build, branch.war, **nodes.war, layout);
    }
  }
  // Added after _newParent, so CollectSlots on the root reaches the branch slots before these.
  view._othersParent = &view.AddNode("_othersParent");
  BuildPart(build, content.shared, *view._othersParent, layout);
  return view;
}

}  // namespace manifesto
