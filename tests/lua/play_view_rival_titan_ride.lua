-- The rival's and the titan's arenas and the ride played by the controls
-- in a row, as a player goes from one to the next: the view keeps to the
-- map and keeps the hero, on the way, in the fights and after a restart
-- (support/view.lua).
require("support.view").group({"rival", "titan", "ride"})
