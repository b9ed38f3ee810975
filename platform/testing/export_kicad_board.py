# Exports one KiCad demo board's outline, copper, drill and job files with KiCad's own
# pcbnew, and prints what KiCad itself says of the board: edge size, copper layers, holes.
# Usage: /usr/bin/python3 export_kicad_board.py BOARD.kicad_pcb OUT_DIR mm|inch [suppress-leading]
# (decimal points without the last word); AUX=1 in the environment writes the drill files
# from the board's auxiliary origin instead of KiCad's own.
import os, sys, collections
import pcbnew
pcb, out = sys.argv[1], sys.argv[2]
os.makedirs(out, exist_ok=True)
board = pcbnew.LoadBoard(pcb)
pc = pcbnew.PLOT_CONTROLLER(board)
po = pc.GetPlotOptions()
po.SetOutputDirectory(out)
po.SetUseGerberX2format(True)
po.SetCreateGerberJobFile(True)
jobfile = pcbnew.GERBER_JOBFILE_WRITER(board)
for layer, name in [(pcbnew.Edge_Cuts, "Edge_Cuts"), (pcbnew.F_Cu, "F_Cu"), (pcbnew.B_Cu, "B_Cu")]:
    pc.SetLayer(layer)
    pc.OpenPlotfile(name, pcbnew.PLOT_FORMAT_GERBER, name)
    pc.PlotLayer()
    jobfile.AddGbrFile(layer, os.path.basename(pc.GetPlotFileName()))
    pc.ClosePlot()
jobfile.CreateJobFile(os.path.join(out, "board-job.gbrjob"))
w = pcbnew.EXCELLON_WRITER(board)
w.SetMapFileFormat(pcbnew.PLOT_FORMAT_PDF)
metric = sys.argv[3] == "mm"
w.SetFormat(metric, pcbnew.GENDRILL_WRITER_BASE.SUPPRESS_LEADING if len(sys.argv) > 4 else pcbnew.GENDRILL_WRITER_BASE.DECIMAL_FORMAT, 3 if metric else 2, 3 if metric else 4)
w.SetOptions(False, False, board.GetDesignSettings().GetAuxOrigin() if os.environ.get("AUX") else pcbnew.wxPoint(0, 0), False)
w.CreateDrillandMapFilesSet(out, True, False)
box = board.GetBoardEdgesBoundingBox()
print("edge", pcbnew.ToMM(box.GetWidth()), pcbnew.ToMM(box.GetHeight()))
print("copper", board.GetCopperLayerCount())
sizes = collections.Counter()
for fp in board.GetFootprints():
    for pad in fp.Pads():
        d = pad.GetDrillSize()
        if d.x > 0:
            sizes[(round(pcbnew.ToMM(d.x), 3), round(pcbnew.ToMM(d.y), 3), pad.GetAttribute() == pcbnew.PAD_ATTRIB_PTH)] += 1
vias = collections.Counter()
for t in board.GetTracks():
    if t.GetClass() == "PCB_VIA":
        vias[round(pcbnew.ToMM(t.GetDrillValue()), 3)] += 1
print("pads", dict(sizes))
print("vias", dict(vias))
