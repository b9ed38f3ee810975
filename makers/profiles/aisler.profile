# Aisler: the long Eagle-style names (.toplayer.ger ...), inner layers .internalplane1.ger
# to .internalplane4.ger, an outline file holding only the outline, plated and non-plated
# holes in .drills_pth.xln and .holes_npth.xln (several files of one kind merged into one).
maker = Aisler
title = Aisler
archive = {board}-{maker}-{yyyy-mm-dd}.zip
contact-sheet = no

[require]
outline = yes
drill = yes
drills = split
tool-table = no
inner-layers = 4

[names]
top-copper = {board}.toplayer.ger
bottom-copper = {board}.bottomlayer.ger
inner-copper = {board}.internalplane{n}.ger
top-mask = {board}.topsoldermask.ger
bottom-mask = {board}.bottomsoldermask.ger
top-silk = {board}.topsilkscreen.ger
bottom-silk = {board}.bottomsilkscreen.ger
top-paste = {board}.toppaste.ger
bottom-paste = {board}.bottompaste.ger
outline = {board}.boardoutline.ger
mechanical = omit
drill = {board}.drills_pth.xln
drill-plated = {board}.drills_pth.xln
drill-non-plated = {board}.holes_npth.xln
top-pad-master = omit
bottom-pad-master = omit
