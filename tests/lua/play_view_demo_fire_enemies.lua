-- The mole's den, the fire hall and the enemy yard played by the controls
-- in a row, as a player goes from one to the next: the view keeps to the
-- map and keeps the hero, on the way, in the fights and after a restart
-- (support/view.lua).
require("support.view").group({"demo", "fire", "enemies"})
