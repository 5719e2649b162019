-- The script cave, the wolf's arena and the bear's arena played by the
-- controls in a row, as a player goes from one to the next: the view keeps
-- to the map and keeps the hero, on the way, in the fights and after a
-- restart (support/view.lua).
require("support.view").group({"scripted", "wolfang", "blastvezi"})
